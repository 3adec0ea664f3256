/*
 * Stacks blocks down a page by moving a cursor, and opens a new page when the next ones would pass
 * the page height. pages_ has a last page from construction until finish moves the pages out, so
 * finish must be the final call. place does no checking of its own; its callers test the height
 * first.
 */
#include "report/page_flow.h"

#include <numeric>

namespace corvantis {

page_flow::page_flow(double width, double height) : width_(width), height_(height), pages_(1) {}

void page_flow::place(report_block block) {
    const double top = cursor_;
    cursor_ += block.height;
    pages_.back().push_back({top, std::move(block)});
}

void page_flow::new_page() {
    // An empty page is reused, so an oversized group does not leave a blank page before it.
    if (pages_.back().empty())
        return;
    pages_.emplace_back();
    cursor_ = 0.0;
}

void page_flow::space(double points) {
    if (!pages_.back().empty())
        cursor_ += points;
}

void page_flow::keep_together(std::vector<report_block> blocks) {
    const double total = std::accumulate(blocks.begin(), blocks.end(), 0.0,
                                         [](double sum, const report_block& b) { return sum + b.height; });
    if (!fits(total))
        new_page();
    for (report_block& block : blocks)
        place(std::move(block));
}

void page_flow::table(report_block heading, report_block continued_heading, report_block columns,
                      std::vector<report_block> rows) {
    const double first_row = rows.empty() ? 0.0 : rows.front().height;
    // The headings go along with their first row rather than stand alone at a page's foot.
    if (!fits(heading.height + columns.height + first_row))
        new_page();
    place(std::move(heading));
    place(columns);
    for (report_block& row : rows) {
        if (!fits(row.height)) {
            new_page();
            place(continued_heading);
            place(columns);
        }
        place(std::move(row));
    }
}

std::vector<report_page> page_flow::finish() {
    // A trailing page without blocks is dropped, but a flow with nothing in it still yields one
    // page.
    if (pages_.size() > 1 && pages_.back().empty())
        pages_.pop_back();
    return std::move(pages_);
}

} // namespace corvantis
