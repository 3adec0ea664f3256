// A year drop-down whose entries are made when shown, so a period of 100,000 years opens at once.
#pragma once

#include "engine/projection.h"
#include "figures/detail_values.h"

#include <QAbstractListModel>

#include <memory>

class QComboBox;
class QWidget;

namespace corvantis {

// One row per year of the chosen schedule; "Year {i} (Age {age})" is built only when asked for.
class year_list_model : public QAbstractListModel {
  public:
    year_list_model(std::shared_ptr<const projection> shown, schedule_kind kind, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    std::shared_ptr<const projection> shown_;
    schedule_kind kind_;
};

// A themed drop-down over model (which it takes ownership of), with the first year chosen, or showing
// "No Results" when the model is empty. Sizing looks at the first and last entries only.
QComboBox* make_year_selector(QWidget* parent, const QString& name, year_list_model* model);

} // namespace corvantis
