#include "results/year_selector.h"

#include "figures/detail_values.h"
#include "ui/widgets.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QListView>
#include <QStringList>
#include <QStyle>

#include <algorithm>

namespace corvantis {

year_list_model::year_list_model(std::shared_ptr<const projection> shown, schedule_kind kind, QObject* parent)
    : QAbstractListModel(parent), shown_(std::move(shown)), kind_(kind) {}

int year_list_model::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    const auto rows = kind_ == schedule_kind::max ? static_cast<std::size_t>(shown_->distribution_years)
                                                  : shown_->desired_results.size();
    return static_cast<int>(rows);
}

QVariant year_list_model::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() ||
        (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    const std::string label = kind_ == schedule_kind::max ? max_option_label(*shown_, index.row())
                                                          : desired_option_label(*shown_, index.row());
    return QString::fromStdString(label);
}

QComboBox* make_year_selector(QWidget* parent, const QString& name, year_list_model* model) {
    QComboBox* selector = make_dropdown(parent, name);
    // Measuring every entry would build all labels; the longest is the first or the last.
    selector->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    const int rows = model->rowCount();
    QStringList ends;
    for (int row : {0, rows - 1})
        if (row >= 0)
            ends << model->data(model->index(row)).toString();
    qsizetype longest = 0;
    for (const QString& label : ends)
        longest = std::max(longest, label.size());
    selector->setMinimumContentsLength(static_cast<int>(longest));
    // A menu-like list measures every entry to find its width each time it opens, a second at 100,000
    // years; a plain list is as wide as the selector, and its view as wide as the widest label.
    selector->setStyleSheet(selector->styleSheet() + QStringLiteral("QComboBox { combobox-popup: 0; }"));
    QAbstractItemView* view = selector->view();
    if (auto* list = qobject_cast<QListView*>(view))
        list->setUniformItemSizes(true);
    const QFontMetrics metrics(view->font());
    int widest = 0;
    for (const QString& label : ends)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    // Room for the item's own margins, the list's frame and its scroll bar.
    view->setMinimumWidth(widest + 4 * metrics.averageCharWidth() + 2 * view->frameWidth() +
                          view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view));
    selector->setPlaceholderText(QStringLiteral("No Results"));
    QPalette palette = selector->palette();
    palette.setColor(QPalette::PlaceholderText, QColor(theme::white));
    selector->setPalette(palette);
    model->setParent(selector);
    selector->setModel(model);
    selector->setCurrentIndex(rows > 0 ? 0 : -1);
    return selector;
}

} // namespace corvantis
