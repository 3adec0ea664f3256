/*
 * Checks how the texts typed into the risk controls become settings or a refusal message.
 * read_risk_controls answers with a variant that holds one or the other, and the two helpers
 * unwrap it, failing the running test when the wrong side comes back. The reading tests start from
 * default_control_texts for risk_plan, change a text or the method, and compare the outcome with
 * known settings or the exact message.
 */
#include "risk_window_support.h"

namespace corvantis {
namespace {

using namespace testing_support;

// On a refusal this records a failure with the refusal's own message and hands back default
// settings, so the test goes on to its other checks instead of std::get throwing.
risk_settings read_ok(const risk_control_texts& texts) {
    auto outcome = read_risk_controls(texts, risk_plan);
    EXPECT_TRUE(std::holds_alternative<risk_settings>(outcome))
        << (std::holds_alternative<std::string>(outcome) ? std::get<std::string>(outcome) : "");
    return std::holds_alternative<risk_settings>(outcome) ? std::get<risk_settings>(outcome)
                                                          : risk_settings{};
}

// If settings come back instead, the failure is recorded and "" is returned, which cannot match a
// row's non-empty message.
std::string read_refused(const risk_control_texts& texts) {
    auto outcome = read_risk_controls(texts, risk_plan);
    EXPECT_TRUE(std::holds_alternative<std::string>(outcome));
    return std::holds_alternative<std::string>(outcome) ? std::get<std::string>(outcome) : "";
}

TEST(read_risk_controls, the_default_texts_read_back_as_the_default_settings) {
    for (const risk_method method : {risk_method::history, risk_method::bootstrap, risk_method::lognormal}) {
        risk_control_texts texts = default_control_texts(risk_plan);
        texts.method = method;
        risk_settings defaults;
        defaults.method = method;
        const risk_settings expected = resolved_risk_settings(risk_plan, defaults);
        const risk_settings read = read_ok(texts);
        EXPECT_EQ(read.from_year, expected.from_year) << int(method);
        EXPECT_EQ(read.to_year, expected.to_year) << int(method);
        // The lognormal method does not use the stock share boxes, so the drawing share is
        // compared just for the two methods that draw on history.
        if (method != risk_method::lognormal) {
            EXPECT_EQ(read.stocks_drawing_percent, expected.stocks_drawing_percent) << int(method);
        }
        EXPECT_EQ(read.paths, expected.paths);
        EXPECT_EQ(read.seed, expected.seed);
        EXPECT_EQ(read.confidence_percent, expected.confidence_percent);
        EXPECT_EQ(read.volatility_saving_percent, expected.volatility_saving_percent);
    }
}

TEST(read_risk_controls, do_not_derisk_keeps_the_saving_share_while_drawing) {
    projection_inputs plan = risk_plan;
    plan.do_not_derisk = true;
    EXPECT_EQ(default_control_texts(plan).stocks_drawing, "80");
    EXPECT_EQ(default_control_texts(risk_plan).stocks_drawing, "50");
}

TEST(read_risk_controls, names_the_first_box_that_holds_no_number_and_skips_the_boxes_a_method_hides) {
    const struct {
        risk_method method;
        // A pointer to member lets a row name the text it spoils, so one loop serves boxes of
        // different names.
        std::string risk_control_texts::*box;
        const char* text;
        const char* message; // "" when the method does not read the box
    } rows[] = {
        {risk_method::history, &risk_control_texts::from, "18x1", "From: \"18x1\" is not a whole number."},
        {risk_method::history, &risk_control_texts::to, "2,022.5", "To: \"2,022.5\" is not a whole number."},
        {risk_method::history, &risk_control_texts::stocks_saving, "7,5",
         "Stocks while saving (%): \"7,5\" is not a number."},
        {risk_method::bootstrap, &risk_control_texts::paths, "1e3", "Paths: \"1e3\" is not a whole number."},
        {risk_method::bootstrap, &risk_control_texts::seed, "-1",
         "Seed: \"-1\" is not a whole number from 0 to 18446744073709551615."},
        {risk_method::bootstrap, &risk_control_texts::seed, "18446744073709551616",
         "Seed: \"18446744073709551616\" is not a whole number from 0 to 18446744073709551615."},
        {risk_method::lognormal, &risk_control_texts::inflation, "two",
         "Inflation (%): \"two\" is not a number."},
        {risk_method::history, &risk_control_texts::paths, "lots", ""},
        {risk_method::history, &risk_control_texts::volatility_saving, "lots", ""},
        {risk_method::lognormal, &risk_control_texts::from, "lots", ""},
        {risk_method::lognormal, &risk_control_texts::stocks_saving, "lots", ""},
    };
    for (const auto& row : rows) {
        risk_control_texts texts = default_control_texts(risk_plan);
        texts.method = row.method;
        // The member access binds tighter than .*, so this writes to the field of texts that
        // row.box points at.
        texts.*row.box = row.text;
        // An empty message starts with the terminating zero and takes the else branch, where
        // read_ok itself is the check: junk in a box the method does not read must not cause a
        // refusal.
        if (*row.message)
            EXPECT_EQ(read_refused(texts), row.message) << row.text;
        else
            read_ok(texts);
    }
}

TEST(read_risk_controls, a_seed_takes_every_64_bit_value) {
    risk_control_texts texts = default_control_texts(risk_plan);
    texts.method = risk_method::bootstrap;
    // This is 2^64 - 1, the largest unsigned 64-bit value; one more is refused in the table above.
    // The spaces around it must be ignored.
    texts.seed = " 18446744073709551615 ";
    EXPECT_EQ(read_ok(texts).seed, 18446744073709551615u);
}

} // namespace
} // namespace corvantis
