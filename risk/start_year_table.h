// Every historical start year of a run, sorted from the worst: its start year, the years paid in full, the
// final balance and the largest sustainable first withdrawal. The five worst are marked in words and colour.
// The arrow keys move from cell to cell, and each cell is read with its column.
#pragma once

#include "engine/market_risk.h"

#include <QAbstractTableModel>
#include <QTableView>

#include <string>
#include <vector>

namespace corvantis {

inline constexpr int marked_worst = 5;

// The table's texts, computed without widgets.
struct start_year_row {
    std::string mark; // "1st worst" ... "5th worst", "" for the others
    std::string start_year, years_paid, final_balance, max_withdrawal;
};
inline constexpr int start_year_column_count = 5;

// "Worst five", "Start year", "Years paid in full", "Final balance", "Largest first withdrawal".
std::string start_year_column(int column);

// One row a cycle, from the worst; years paid as "23 of 30".
std::vector<start_year_row> start_year_rows(const risk_result& result, std::int64_t drawing_years);

// "Final balance: $0.00"; an empty mark is read as "Worst five: no".
std::string cell_reading(const start_year_row& row, int column);

class start_year_model : public QAbstractTableModel {
  public:
    explicit start_year_model(QObject* parent);
    void show_rows(std::vector<start_year_row> rows);
    const std::vector<start_year_row>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::vector<start_year_row> rows_;
};

class start_year_table : public QTableView {
  public:
    start_year_table(QWidget* parent, start_year_model* model);
    start_year_model* rows() const { return model_; }
    QSize sizeHint() const override;

  private:
    start_year_model* model_;
};

} // namespace corvantis
