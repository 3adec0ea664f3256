/*
 * Builds the market risk settings controls and moves their values between three forms: widgets,
 * raw texts and checked settings. Defaults or remembered texts fill the widgets,
 * risk_control_texts_of takes the texts back out, and read_risk_controls turns them into settings
 * or a message, which show_refusal can display. The chosen method decides which rows are visible
 * and which boxes are read, and these two choices must agree. Signals are connected by
 * on_risk_controls_changed, separately from building, so filling the widgets does not report a
 * change.
 */
#include "risk/risk_controls.h"

#include "engine/format.h"
#include "engine/numeric.h"
#include "engine/refusal_text.h"
#include "figures/risk_settings_text.h"
#include "ui/accessibility.h"
#include "ui/grid.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>

#include <array>
#include <charconv>
#include <limits>

namespace corvantis {

namespace {

// For example, box "Fee", text "x" and what "a number" give: Fee: "x" is not a number.
std::string quoted(const char* box, const std::string& text, const std::string& what) {
    return std::string(box) + ": \"" + text + "\" is not " + what + ".";
}

// Returns the number as the first alternative and the refusal as a string, the layout that
// reader::take depends on.
std::variant<std::int64_t, std::string> read_whole(const char* box, const std::string& text) {
    const auto read = read_integer_text(text);
    if (const std::int64_t* value = std::get_if<std::int64_t>(&read))
        return *value;
    return quoted(box, text, "a whole number");
}

// A seed runs to 2^64 - 1, past what the form's whole numbers hold; it is typed without separators.
std::variant<std::uint64_t, std::string> read_seed(const std::string& text) {
    // The view points into text, so text has to outlive the parsing below. For an unsigned type
    // from_chars takes no sign, stops at the first character that is not a digit and reports
    // overflow. Comparing end with the end of the text therefore refuses "12a" and "1,928", while
    // 18446744073709551616, one past the largest seed, is refused through error.
    const std::string_view digits = trim_blanks(text);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size())
        return quoted(seed_label, text,
                      "a whole number from 0 to " +
                          std::to_string(std::numeric_limits<std::uint64_t>::max()));
    return value;
}

// Reads box after box into the settings until one fails.
class reader {
  public:
    // Once a message is set, later reads are not even called, so the user sees the first failing
    // box in call order and the remaining targets keep the values they had. The read function must
    // return its value as alternative 0 and its refusal as a string.
    template <typename T, typename Read> reader& take(T& into, Read read) {
        if (message_.empty()) {
            auto outcome = read();
            if (auto* refused = std::get_if<std::string>(&outcome))
                message_ = std::move(*refused);
            else
                into = static_cast<T>(std::get<0>(outcome));
        }
        return *this;
    }
    const std::string& message() const { return message_; }

  private:
    std::string message_;
};

// Uses the same reformatting as the handler that runs when a percent box is left, so default
// figures look like typed ones.
QString percent_text(double value) {
    return QString::fromStdString(reformat_entry_text(format_shortest(value)));
}

QLabel* caption(QWidget* parent, const char* text) {
    return make_label(parent, {}, QString::fromUtf8(text) + ':',
                      theme::helvetica(12, theme::font_style::bold));
}

// A row of captioned controls, laid out left to right.
class control_row {
  public:
    // The helper can go out of scope after building: the row widget belongs to parent, and the
    // layout belongs to the row.
    explicit control_row(QWidget* parent) : row_(new QWidget(parent)), line_(new QHBoxLayout(row_)) {
        line_->setContentsMargins(0, 0, 0, 0);
        line_->setSpacing(6);
    }
    QWidget* widget() const { return row_; }

    // Named by its visible label with its unit, as the form's fields are; wide enough for `digits`.
    QLineEdit* box(const char* name, const char* label, int digits) {
        QLabel* title = caption(row_, label);
        QLineEdit* entry = make_entry(row_, QString::fromUtf8(name));
        entry->setAccessibleName(QString::fromUtf8(label));
        title->setBuddy(entry);
        // The width is counted in zeros of the entry's own font plus 12 pixels: 5 digits at 8
        // pixels each give 52.
        entry->setFixedWidth(digits * QFontMetrics(entry->font()).horizontalAdvance(QLatin1Char('0')) + 12);
        line_->addWidget(title);
        line_->addWidget(entry);
        line_->addSpacing(8);
        return entry;
    }
    // A row within the row leaves no space of its own, so that hiding it leaves none either.
    void add(QWidget* widget, int space_after = 8) {
        line_->addWidget(widget);
        if (space_after > 0)
            line_->addSpacing(space_after);
    }
    // The stretch takes up leftover width, so the controls stay packed to the left. Call it after
    // the last control has been added.
    void end() { line_->addStretch(1); }

  private:
    // Declared before line_, because the constructor builds the layout on this widget and members
    // are initialised in declaration order.
    QWidget* row_;
    QHBoxLayout* line_;
};

QComboBox* drop_down(control_row& row, const char* name, const char* label) {
    QLabel* title = caption(row.widget(), label);
    QComboBox* box = make_dropdown(row.widget(), QString::fromUtf8(name));
    caption_drop_down(box, QString::fromUtf8(label));
    title->setBuddy(box);
    row.add(title);
    row.add(box);
    return box;
}

// Each text box with the text it holds, for filling the boxes and for reading them back.
template <typename Texts> auto boxes_of(const risk_controls& c, Texts& t) {
    using text = decltype(&t.from);
    // With a const Texts the pointers are read-only, for filling the boxes; otherwise they are
    // writable, for reading them back. They point into t, which must outlive the array. A new text
    // box needs an entry here and a larger count, or it is neither filled nor read.
    return std::array<std::pair<QLineEdit*, text>, 11>{{{c.from, &t.from},
                                                        {c.to, &t.to},
                                                        {c.stocks_saving, &t.stocks_saving},
                                                        {c.stocks_drawing, &t.stocks_drawing},
                                                        {c.fee, &t.fee},
                                                        {c.paths, &t.paths},
                                                        {c.seed, &t.seed},
                                                        {c.volatility_saving, &t.volatility_saving},
                                                        {c.volatility_drawing, &t.volatility_drawing},
                                                        {c.inflation, &t.inflation},
                                                        {c.confidence, &t.confidence}}};
}

// Lognormal swaps the market and stocks rows for its own, history hides the random row, and any
// other method shows market, stocks and random together. The conditions mirror those in
// read_risk_controls; if they drift apart, a box the user cannot see could cause a refusal.
void show_method_boxes(const risk_controls& controls) {
    const auto method = static_cast<risk_method>(controls.method->currentIndex());
    controls.market_row->setVisible(method != risk_method::lognormal);
    controls.lognormal_row->setVisible(method == risk_method::lognormal);
    controls.random_row->setVisible(method != risk_method::history);
    controls.stocks_row->setVisible(method != risk_method::lognormal);
}

// Replaces both years with the full span of the chosen market, discarding what was typed there.
void show_market_years(const risk_controls& controls) {
    const auto tables = market_tables();
    const int index = controls.market->currentIndex();
    // The index is -1 when nothing is selected. Otherwise it matches a table by position, because
    // the drop-down is filled in the order of market_tables().
    if (index < 0 || static_cast<std::size_t>(index) >= tables.size())
        return;
    controls.from->setText(QString::number(tables[static_cast<std::size_t>(index)].first_year()));
    controls.to->setText(QString::number(tables[static_cast<std::size_t>(index)].last_year()));
}

} // namespace

// Untouched settings are resolved against the plan first, so the boxes open with actual figures
// instead of blanks.
risk_control_texts default_control_texts(const projection_inputs& plan) {
    const risk_settings settings = resolved_risk_settings(plan, risk_settings{});
    risk_control_texts texts;
    texts.method = settings.method;
    texts.market = settings.market;
    texts.from = format_whole(settings.from_year.value_or(0));
    texts.to = format_whole(settings.to_year.value_or(0));
    texts.stocks_saving = percent_text(settings.stocks_saving_percent).toStdString();
    texts.stocks_drawing = percent_text(settings.stocks_drawing_percent.value_or(0.0)).toStdString();
    texts.fee = percent_text(settings.fee_percent).toStdString();
    texts.indexed = settings.indexed;
    texts.drawing_only = settings.drawing_only;
    texts.paths = format_grouped(settings.paths);
    // Written without separators, because read_seed would stop at the first comma.
    texts.seed = std::to_string(settings.seed);
    texts.volatility_saving = percent_text(settings.volatility_saving_percent).toStdString();
    texts.volatility_drawing = percent_text(settings.volatility_drawing_percent).toStdString();
    texts.inflation = percent_text(settings.inflation_percent).toStdString();
    texts.confidence = format_whole(settings.confidence_percent);
    return texts;
}

// Boxes are read in a fixed order and the first failure is returned. Only boxes that the method
// uses are read, so bad text left in a hidden one does not block a run.
std::variant<risk_settings, std::string> read_risk_controls(const risk_control_texts& texts,
                                                            const projection_inputs& plan) {
    risk_settings settings;
    settings.method = texts.method;
    settings.market = texts.market;
    settings.indexed = texts.indexed;
    settings.drawing_only = texts.drawing_only;
    // These three go through locals because their settings are optional: they are assigned only
    // for methods that use market years, and stay unset for lognormal.
    std::int64_t from = 0, to = 0;
    double drawing = 0.0;
    reader read;
    if (texts.method != risk_method::lognormal)
        read.take(from, [&] { return read_whole(from_label, texts.from); }).take(to, [&] {
            return read_whole(to_label, texts.to);
        });
    else
        read.take(settings.volatility_saving_percent,
                  [&] { return read_box_number(volatility_saving_label, texts.volatility_saving); })
            .take(settings.volatility_drawing_percent,
                  [&] { return read_box_number(volatility_drawing_label, texts.volatility_drawing); })
            .take(settings.inflation_percent,
                  [&] { return read_box_number(inflation_label, texts.inflation); });
    // Random markets draw from the plan's own rates, not from a mix of stocks and bonds.
    if (texts.method != risk_method::lognormal)
        read.take(settings.stocks_saving_percent,
                  [&] { return read_box_number(stocks_saving_label, texts.stocks_saving); })
            .take(drawing, [&] { return read_box_number(stocks_drawing_label, texts.stocks_drawing); });
    // The fee is read for every method; its box sits outside the stocks row, so it is never hidden
    // with it.
    read.take(settings.fee_percent, [&] { return read_box_number(fee_label, texts.fee); });
    if (texts.method != risk_method::history)
        read.take(settings.paths, [&] { return read_whole(paths_label, texts.paths); })
            .take(settings.seed, [&] { return read_seed(texts.seed); });
    read.take(settings.confidence_percent, [&] { return read_whole(confidence_label, texts.confidence); });
    // Must come before risk_refusal: after a failed read the later settings still hold their
    // defaults, and judging those could produce a misleading message.
    if (!read.message().empty())
        return read.message();
    if (texts.method != risk_method::lognormal) {
        settings.stocks_drawing_percent = drawing;
        settings.from_year = from;
        settings.to_year = to;
    }
    // Each value is readable by now; this check judges the settings together and against the plan.
    if (auto refusal = risk_refusal(plan, settings))
        return std::move(*refusal);
    return resolved_risk_settings(plan, settings);
}

// A single value for the whole program, empty until a caller stores something through the returned
// reference.
std::optional<risk_control_texts>& remembered_risk_controls() {
    static std::optional<risk_control_texts> last;
    return last;
}

// Creates the rows, places them from first_row down, fills them from texts and finally sets which
// are visible. Connects no signals.
risk_controls build_risk_controls(QWidget* parent, QGridLayout* grid, int first_row,
                                  const risk_control_texts& texts) {
    risk_controls controls;

    control_row first(parent);
    controls.method = drop_down(first, "risk_method", method_label);
    // The position of each label is cast to risk_method elsewhere, so the labels must keep the
    // order of the enumeration.
    for (const char* label : risk_method_labels)
        controls.method->addItem(QString::fromUtf8(label));
    // Room for the widest entry at any scale: the style's own estimate rounds its fractions down.
    controls.method->setMinimumWidth(controls.method->sizeHint().width() + 8);
    controls.confidence = first.box("risk_confidence", confidence_label, 4);
    controls.todays_dollars = make_check_box(first.widget(), QStringLiteral("risk_todays_dollars"),
                                             QString::fromUtf8(risk_todays_dollars_label));
    first.add(controls.todays_dollars);
    first.end();

    control_row market(parent);
    controls.market_row = market.widget();
    controls.market_row->setObjectName(QStringLiteral("risk_market_row"));
    controls.market = drop_down(market, "risk_market", market_label);
    // The key travels with each entry as item data, so the texts identify a market by key and not
    // by its displayed name.
    for (const market_table& table : market_tables())
        controls.market->addItem(QString::fromUtf8(table.name), QString::fromUtf8(table.key));
    controls.from = market.box("risk_from", from_label, 5);
    controls.to = market.box("risk_to", to_label, 5);
    // Replaces the accessible name that box() took from the visible label, since that label alone
    // does not tell a screen reader which years are meant.
    controls.from->setAccessibleName(QStringLiteral("Market years from (year)"));
    controls.to->setAccessibleName(QStringLiteral("Market years to (year)"));
    market.end();

    control_row lognormal(parent);
    controls.lognormal_row = lognormal.widget();
    controls.lognormal_row->setObjectName(QStringLiteral("risk_lognormal_row"));
    controls.volatility_saving = lognormal.box("risk_volatility_saving", volatility_saving_label, 5);
    controls.volatility_drawing = lognormal.box("risk_volatility_drawing", volatility_drawing_label, 5);
    controls.inflation = lognormal.box("risk_inflation", inflation_label, 5);
    lognormal.end();

    control_row shares(parent);
    // The stocks boxes form a row inside the shares row, so they can be hidden as a group while
    // the fee stays.
    control_row stocks(shares.widget());
    controls.stocks_row = stocks.widget();
    controls.stocks_row->setObjectName(QStringLiteral("risk_stocks_row"));
    controls.stocks_saving = stocks.box("risk_stocks_saving", stocks_saving_label, 5);
    controls.stocks_drawing = stocks.box("risk_stocks_drawing", stocks_drawing_label, 5);
    shares.add(controls.stocks_row, 0);
    controls.fee = shares.box("risk_fee", fee_label, 5);
    shares.end();

    control_row withdrawals(parent);
    controls.indexed = make_check_box(withdrawals.widget(), QStringLiteral("risk_indexed"),
                                      QString::fromUtf8(indexed_label));
    controls.drawing_only = make_check_box(withdrawals.widget(), QStringLiteral("risk_drawing_only"),
                                           QString::fromUtf8(drawing_only_label));
    withdrawals.add(controls.indexed);
    withdrawals.add(controls.drawing_only);
    // Nested for the same reason: paths, seed and the New Seed button vanish together, and the two
    // check boxes remain.
    control_row random(withdrawals.widget());
    controls.random_row = random.widget();
    controls.random_row->setObjectName(QStringLiteral("risk_random_row"));
    controls.paths = random.box("risk_paths", paths_label, 8);
    // The largest seed, 18446744073709551615, has 20 digits, which leaves room for one more.
    controls.seed = random.box("risk_seed", seed_label, 21);
    controls.paths->setAccessibleName(QStringLiteral("Paths (count)"));
    controls.seed->setAccessibleName(QStringLiteral("Seed (a whole number)"));
    controls.new_seed = make_button(random.widget(), QStringLiteral("risk_new_seed"),
                                    QStringLiteral("New Seed"), theme::button_variant::popup);
    random.add(controls.new_seed);
    withdrawals.add(controls.random_row, 0);
    withdrawals.end();

    // Takes six grid rows in all: with first_row 2 the controls fill rows 2 to 6 and the refusal
    // gets row 7.
    int row = first_row;
    for (QWidget* line :
         {first.widget(), market.widget(), lognormal.widget(), shares.widget(), withdrawals.widget()})
        place(grid, line, {row++, 0}, pad(10, 4), stretch::horizontal, Qt::AlignLeft | Qt::AlignVCenter);
    controls.refusal = make_label(parent, QStringLiteral("risk_refusal"), {},
                                  theme::helvetica(12, theme::font_style::bold), theme::watermark_fg);
    controls.refusal->setWordWrap(true);
    controls.refusal->hide();
    place(grid, controls.refusal, {row, 0}, pad(10, 4), stretch::horizontal,
          Qt::AlignLeft | Qt::AlignVCenter);

    controls.method->setCurrentIndex(static_cast<int>(texts.method));
    // findData gives -1 for a key that is not in the list; the first market is then chosen instead
    // of none.
    controls.market->setCurrentIndex(
        std::max(0, controls.market->findData(QString::fromStdString(texts.market))));
    for (const auto& [box, text] : boxes_of(controls, texts))
        box->setText(QString::fromStdString(*text));
    controls.indexed->setChecked(texts.indexed);
    controls.drawing_only->setChecked(texts.drawing_only);
    controls.todays_dollars->setChecked(texts.todays_dollars);
    // Choosing the index in code does not emit activated, and nothing is connected yet, so the
    // visibility has to be set here.
    show_method_boxes(controls);
    return controls;
}

// Hidden boxes are copied too, so what was typed for one method survives a switch to another.
risk_control_texts risk_control_texts_of(const risk_controls& controls) {
    risk_control_texts texts;
    texts.method = static_cast<risk_method>(controls.method->currentIndex());
    texts.market = controls.market->currentData().toString().toStdString();
    for (const auto& [box, text] : boxes_of(controls, texts))
        *text = box->text().toStdString();
    texts.indexed = controls.indexed->isChecked();
    texts.drawing_only = controls.drawing_only->isChecked();
    texts.todays_dollars = controls.todays_dollars->isChecked();
    return texts;
}

// The handlers copy controls, which is cheap as it holds widget pointers, and context ends the
// connections when it is destroyed. Call this once, after the controls are filled.
void on_risk_controls_changed(const risk_controls& controls, QWidget* context,
                              std::function<void()> changed) {
    // activated fires only for a choice by the user. The rows are switched before changed runs, so
    // the callback finds the display already matching the method.
    QObject::connect(controls.method, &QComboBox::activated, context, [controls, changed] {
        show_method_boxes(controls);
        changed();
    });
    // The years are rewritten first, so that changed reads the new market's span and not the old
    // one's.
    QObject::connect(controls.market, &QComboBox::activated, context, [controls, changed] {
        show_market_years(controls);
        changed();
    });
    // Years and seeds are read as typed: a grouped "1,928" or seed would look like an amount.
    for (QLineEdit* box : {controls.from, controls.to, controls.seed})
        QObject::connect(box, &QLineEdit::editingFinished, context, changed);
    for (QLineEdit* box :
         {controls.stocks_saving, controls.stocks_drawing, controls.fee, controls.paths,
          controls.volatility_saving, controls.volatility_drawing, controls.inflation, controls.confidence})
        QObject::connect(box, &QLineEdit::editingFinished, context, [box, changed] {
            // Setting the text in code does not emit editingFinished, so this cannot call itself
            // again. It precedes changed, which then reads the tidied text.
            box->setText(QString::fromStdString(reformat_entry_text(box->text().toStdString())));
            changed();
        });
    // toggled also fires when code calls setChecked, so filling these boxes after connecting would
    // report a change.
    for (QCheckBox* box : {controls.indexed, controls.drawing_only, controls.todays_dollars})
        QObject::connect(box, &QCheckBox::toggled, context, changed);
    // The generator covers all 64-bit values, the same range read_seed accepts. changed is called
    // by hand because setText does not emit editingFinished.
    QObject::connect(controls.new_seed, &QPushButton::clicked, context, [seed = controls.seed, changed] {
        seed->setText(QString::number(QRandomGenerator::global()->generate64()));
        changed();
    });
}

// An empty message clears the label and hides it, so call this with one after a successful read to
// remove an earlier refusal.
void show_refusal(const risk_controls& controls, const std::string& message) {
    controls.refusal->setText(QString::fromStdString(message));
    controls.refusal->setVisible(!message.empty());
}

} // namespace corvantis
