#include "results/year_selector.h"

#include "figures/detail_values.h"
#include "ui/widgets.h"

#include <QComboBox>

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
    qsizetype longest = 0;
    for (int row : {0, rows - 1})
        if (row >= 0)
            longest = std::max(longest, model->data(model->index(row)).toString().size());
    selector->setMinimumContentsLength(static_cast<int>(longest));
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
