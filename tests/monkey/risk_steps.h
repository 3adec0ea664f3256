// The monkey's steps in a Market Risk window: what a person does there, and what must hold once its run has
// landed.
#pragma once

#include <random>
#include <string>

class QWidget;

namespace corvantis::monkey {

// Chooses a method or a market, types into a box, ticks a box, moves the age cursor or asks for a new seed;
// `did` says which. Returns what is wrong once the window's run has landed, or "".
std::string market_risk_step(QWidget* window, std::mt19937_64& rng, std::string& did);

// What is wrong with the figures the window shows once its run has landed, or "": the run shown is the one
// its controls describe.
std::string market_risk_mismatch(QWidget* window);

} // namespace corvantis::monkey
