// The Market Risk window's controls: the method, the market and its years (or, for random markets, the two
// volatilities and the inflation), the stock shares, the fees, the withdrawals, the phases, the paths and
// the seed, the confidence and today's dollars; and the settings they describe, or why they describe none.
#pragma once

#include "engine/market_risk.h"
#include "engine/projection.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <variant>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace corvantis {

// What the controls hold, as typed.
struct risk_control_texts {
    risk_method method = risk_method::history;
    std::string market = "shiller";
    std::string from, to;
    std::string stocks_saving, stocks_drawing, fee;
    bool indexed = false;
    bool drawing_only = false;
    std::string paths, seed;
    std::string volatility_saving, volatility_drawing, inflation;
    std::string confidence;
    bool todays_dollars = false;
    friend bool operator==(const risk_control_texts&, const risk_control_texts&) = default;
};

// The texts of the default settings for this plan: the whole Shiller table, history.
risk_control_texts default_control_texts(const projection_inputs& plan);

// The settings the texts describe for plan, or the message for the first thing wrong, naming the control:
//   Yearly fees (%): "1,5" is not a number.
//   Paths: "2.5" is not a whole number.
// and then whatever risk_refusal says of the settings. Boxes the method does not show are not read.
std::variant<risk_settings, std::string> read_risk_controls(const risk_control_texts& texts,
                                                            const projection_inputs& plan);

// The settings last used in this run of the program, which a new window opens with; nothing before the first.
std::optional<risk_control_texts>& remembered_risk_controls();

struct risk_controls {
    QComboBox* method = nullptr;
    QWidget* market_row = nullptr; // the market and its years, for the two history methods
    QComboBox* market = nullptr;
    QLineEdit* from = nullptr;
    QLineEdit* to = nullptr;
    QWidget* lognormal_row = nullptr; // the volatilities and the inflation, for random markets
    QLineEdit* volatility_saving = nullptr;
    QLineEdit* volatility_drawing = nullptr;
    QLineEdit* inflation = nullptr;
    QWidget* stocks_row = nullptr; // the stock shares, for the two history methods
    QLineEdit* stocks_saving = nullptr;
    QLineEdit* stocks_drawing = nullptr;
    QLineEdit* fee = nullptr;
    QCheckBox* indexed = nullptr;
    QCheckBox* drawing_only = nullptr;
    QWidget* random_row = nullptr; // paths and seed, for the two random methods
    QLineEdit* paths = nullptr;
    QLineEdit* seed = nullptr;
    QPushButton* new_seed = nullptr;
    QLineEdit* confidence = nullptr;
    QCheckBox* todays_dollars = nullptr;
    QLabel* refusal = nullptr; // why the controls describe no run; hidden while they do
};

// Builds the controls into grid from row first_row on (four rows), showing texts.
risk_controls build_risk_controls(QWidget* parent, QGridLayout* grid, int first_row,
                                  const risk_control_texts& texts);

risk_control_texts risk_control_texts_of(const risk_controls& controls);

// Runs `changed` after every change a user makes: a choice made, a box left or Enter pressed in it, a box
// ticked, New Seed pressed. Choosing a method shows the boxes it uses; choosing a market sets its years to
// the whole table.
void on_risk_controls_changed(const risk_controls& controls, QWidget* context, std::function<void()> changed);

// Shows under the controls why they describe no run; an empty message hides it.
void show_refusal(const risk_controls& controls, const std::string& message);

} // namespace corvantis
