/*
 * Builds the entries that describe a grid of plan figures and turns what they hold into a
 * grid_request, or into the message that refuses it. build_grid_controls makes the widgets and
 * on_controls_changed ties them to one callback. control_texts_of copies their state into plain
 * texts, which read_controls parses and checks without touching a widget, and show_texts puts such
 * texts back. The drop-downs' indexes are cast straight to form_field and plan_figure, so the
 * lists that fill them must keep the order of those enums.
 */
#include "whatif/grid_controls.h"

#include "engine/format.h"
#include "engine/numeric.h"
#include "engine/refusal_text.h"
#include "figures/grid_texts.h"
#include "ui/accessibility.h"
#include "ui/grid.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <optional>

namespace corvantis {

namespace {

// Reads the boxes in the order From, To, Step and returns the first refusal, so there is one
// message however many boxes are wrong. The box's full name, such as "Rows From", goes into the
// reading so that the message can say which box it means.
std::variant<grid_axis, std::string> read_axis(const char* name, const axis_entries& entries) {
    grid_axis axis;
    axis.field = entries.field;
    const struct {
        const char* box;
        const std::string& text;
        double& value;
    } boxes[] = {
        {"From", entries.from, axis.from}, {"To", entries.to, axis.to}, {"Step", entries.step, axis.step}};
    for (const auto& box : boxes) {
        auto read = read_box_number(std::string(name) + ' ' + box.box, box.text);
        if (auto* message = std::get_if<std::string>(&read))
            return std::move(*message);
        box.value = std::get<double>(read);
    }
    axis.from_text = entries.from;
    axis.step_text = entries.step;
    // The three numbers are judged together only once each has been read. This refusal concerns
    // the axis as a whole, so the axis name alone is put in front, as in "Rows: ".
    if (auto refusal = axis_refusal(axis))
        return std::string(name) + ": " + *refusal;
    return axis;
}

QLabel* caption(QWidget* parent, const QString& text) {
    return make_label(parent, {}, text, theme::helvetica(12, theme::font_style::bold));
}

// Named by its visible label, as the form's fields are; the description says which axis or rate it sets.
QLineEdit* number_box(QWidget* parent, const QString& name, QLabel* label, const QString& part_of) {
    QLineEdit* box = make_entry(parent, name);
    box->setAccessibleName(label->text());
    box->setAccessibleDescription(part_of);
    label->setBuddy(box);
    // Wide enough for "100,000,000" with room for the caret.
    box->setFixedWidth(12 * QFontMetrics(box->font()).horizontalAdvance(QLatin1Char('0')) + 8);
    return box;
}

// Setting an index or a text from code emits neither activated nor editingFinished, so filling an
// axis does not call the change callback.
void show_axis(const axis_boxes& boxes, const grid_axis& axis) {
    boxes.field->setCurrentIndex(static_cast<int>(axis.field));
    boxes.from->setText(QString::fromStdString(axis_box_text(axis.field, axis.from)));
    boxes.to->setText(QString::fromStdString(axis_box_text(axis.field, axis.to)));
    boxes.step->setText(QString::fromStdString(axis_box_text(axis.field, axis.step)));
}

// Fills eight grid columns: the caption in 0, the field in 1, then caption and box in turn, From
// in 2 and 3, To in 4 and 5, Step in 6 and 7. The key starts the object names: "rows" gives
// rows_field, rows_from, rows_to and rows_step.
axis_boxes build_axis_row(QWidget* parent, QGridLayout* grid, int row, const char* name, const char* key) {
    axis_boxes boxes;
    const QString title = QString::fromUtf8(name);
    QLabel* label = caption(parent, title + ':');
    place(grid, label, {row, 0}, pad(8, 5), stretch::none, Qt::AlignRight | Qt::AlignVCenter);
    boxes.field = make_dropdown(parent, QStringLiteral("%1_field").arg(key));
    for (const field_facts& facts : form_fields)
        boxes.field->addItem(QString::fromStdString(axis_label(facts.field)));
    caption_drop_down(boxes.field, title);
    label->setBuddy(boxes.field);
    place(grid, boxes.field, {row, 1}, pad(4, 5), stretch::horizontal);
    int column = 2;
    for (auto [box, part] : {std::pair{&boxes.from, "From"}, {&boxes.to, "To"}, {&boxes.step, "Step"}}) {
        QLabel* box_label = caption(parent, QString::fromUtf8(part) + ':');
        place(grid, box_label, {row, column++}, pad(8, 5, 4, 5), stretch::none,
              Qt::AlignRight | Qt::AlignVCenter);
        *box = number_box(parent, QStringLiteral("%1_%2").arg(key, QString::fromUtf8(part).toLower()),
                          box_label, title + ' ' + QString::fromUtf8(part));
        place(grid, *box, {row, column++}, pad(0, 5, 4, 5));
    }
    return boxes;
}

void build_figure_row(QWidget* parent, QGridLayout* grid, int row, grid_controls& controls) {
    QLabel* label = caption(parent, QStringLiteral("Figure:"));
    place(grid, label, {row, 0}, pad(8, 5), stretch::none, Qt::AlignRight | Qt::AlignVCenter);
    controls.figure = make_dropdown(parent, QStringLiteral("figure_selector"));
    for (const figure_facts& facts : plan_figures)
        controls.figure->addItem(QString::fromUtf8(facts.label));
    controls.figure->setCurrentIndex(static_cast<int>(plan_figure::max_annual_distribution));
    caption_drop_down(controls.figure, QStringLiteral("Figure"));
    label->setBuddy(controls.figure);
    place(grid, controls.figure, {row, 1}, pad(4, 5), stretch::horizontal);

    controls.todays_dollars = make_check_box(parent, QStringLiteral("todays_dollars_check"),
                                             QString::fromUtf8(todays_dollars_box_text));
    // The spans add up to the axis rows' eight columns: the check box takes 2 to 4, the inflation
    // caption 5 and 6, and the entry 7, under the Step boxes.
    place(grid, controls.todays_dollars, {row, 2, 1, 3}, pad(8, 5), stretch::none,
          Qt::AlignLeft | Qt::AlignVCenter);
    QLabel* inflation = caption(parent, QString::fromUtf8(inflation_label) + ':');
    place(grid, inflation, {row, 5, 1, 2}, pad(8, 5, 4, 5), stretch::none, Qt::AlignRight | Qt::AlignVCenter);
    controls.inflation = number_box(parent, QStringLiteral("inflation_entry"), inflation,
                                    QStringLiteral("The yearly inflation that today's dollars take out"));
    controls.inflation->setText(
        QString::fromStdString(reformat_entry_text(format_shortest(default_inflation_percent))));
    place(grid, controls.inflation, {row, 7}, pad(0, 5, 4, 5));
}

} // namespace

// Checks the rows, the columns, the inflation and then the request as a whole, and returns the
// first refusal. grid_refusal comes last because it is given both axes, which must have been read
// by then.
std::variant<grid_request, std::string> read_controls(const control_texts& texts, const plan_texts& base) {
    grid_request request;
    request.base = base;
    request.figure = texts.figure;
    auto rows = read_axis("Rows", texts.rows);
    if (auto* message = std::get_if<std::string>(&rows))
        return std::move(*message);
    request.rows = std::get<grid_axis>(rows);
    auto columns = read_axis("Columns", texts.columns);
    if (auto* message = std::get_if<std::string>(&columns))
        return std::move(*message);
    request.columns = std::get<grid_axis>(columns);
    // The rate is read only while the box is ticked: a bad text in the entry does not refuse a
    // grid in nominal figures, and inflation_percent keeps its initial value.
    if (texts.todays_dollars) {
        auto inflation = read_inflation(texts.inflation);
        if (auto* message = std::get_if<std::string>(&inflation))
            return std::move(*message);
        request.inflation_percent = std::get<double>(inflation);
    }
    if (auto refusal = grid_refusal(request))
        return std::move(*refusal);
    return request;
}

// Uses four grid rows from first_row, so 2 puts the axes in rows 2 and 3, the figure in 4 and the
// refusal in 5. The inputs serve only to work out the first texts of the axes.
grid_controls build_grid_controls(QWidget* parent, QGridLayout* grid, int first_row,
                                  const projection_inputs& inputs) {
    grid_controls controls;
    controls.rows = build_axis_row(parent, grid, first_row, "Rows", "rows");
    controls.columns = build_axis_row(parent, grid, first_row + 1, "Columns", "columns");
    build_figure_row(parent, grid, first_row + 2, controls);
    show_axis(controls.rows, default_axis(form_field::growth, inputs));
    show_axis(controls.columns, default_axis(form_field::end_age, inputs));
    controls.refusal = make_wrapped_label(parent, QStringLiteral("grid_refusal"), {},
                                          theme::helvetica(12, theme::font_style::bold), theme::watermark_fg);
    controls.refusal->hide();
    place(grid, controls.refusal, {first_row + 3, 0, 1, 8}, pad(8, 5), stretch::horizontal,
          Qt::AlignLeft | Qt::AlignVCenter);
    return controls;
}

control_texts control_texts_of(const grid_controls& controls) {
    const auto axis = [](const axis_boxes& boxes) {
        return axis_entries{static_cast<form_field>(boxes.field->currentIndex()),
                            boxes.from->text().toStdString(), boxes.to->text().toStdString(),
                            boxes.step->text().toStdString()};
    };
    return {axis(controls.rows), axis(controls.columns),
            static_cast<plan_figure>(controls.figure->currentIndex()), controls.todays_dollars->isChecked(),
            controls.inflation->text().toStdString()};
}

// Choosing a field from code does not emit activated, so the given From, To and Step are not
// replaced by that field's defaults. The check box does emit toggled, but only when its state
// changes; if it already has the wanted state, nothing here calls the change callback.
void show_texts(const grid_controls& controls, const control_texts& texts) {
    const auto axis = [](const axis_boxes& boxes, const axis_entries& entries) {
        boxes.field->setCurrentIndex(static_cast<int>(entries.field));
        boxes.from->setText(QString::fromStdString(entries.from));
        boxes.to->setText(QString::fromStdString(entries.to));
        boxes.step->setText(QString::fromStdString(entries.step));
    };
    axis(controls.rows, texts.rows);
    axis(controls.columns, texts.columns);
    controls.figure->setCurrentIndex(static_cast<int>(texts.figure));
    // The box last: ticking it shows the grid at once, at the rate already in its entry.
    controls.inflation->setText(QString::fromStdString(texts.inflation));
    controls.todays_dollars->setChecked(texts.todays_dollars);
}

// The handlers keep copies of the inputs and the callback, so the caller's own may go. Defaults
// offered later therefore come from the inputs as they were at this call. The connections end when
// context is destroyed.
void on_controls_changed(const grid_controls& controls, const projection_inputs& inputs, QWidget* context,
                         std::function<void()> changed) {
    for (const axis_boxes& boxes : {controls.rows, controls.columns}) {
        // activated comes with a user's choice, even of the field already shown, and then resets
        // From, To and Step to that field's defaults.
        QObject::connect(boxes.field, &QComboBox::activated, context, [boxes, inputs, changed](int index) {
            show_axis(boxes, default_axis(static_cast<form_field>(index), inputs));
            changed();
        });
        for (QLineEdit* box : {boxes.from, boxes.to, boxes.step})
            QObject::connect(box, &QLineEdit::editingFinished, context, [box, changed] {
                // The text is put in its final form before the callback, which may read it.
                // setText does not emit editingFinished, so the handler does not call itself.
                box->setText(QString::fromStdString(reformat_entry_text(box->text().toStdString())));
                changed();
            });
    }
    QObject::connect(controls.inflation, &QLineEdit::editingFinished, context,
                     [box = controls.inflation, changed] {
                         box->setText(QString::fromStdString(reformat_entry_text(box->text().toStdString())));
                         changed();
                     });
    QObject::connect(controls.figure, &QComboBox::activated, context, [changed] { changed(); });
    QObject::connect(controls.todays_dollars, &QCheckBox::toggled, context, [changed] { changed(); });
}

} // namespace corvantis
