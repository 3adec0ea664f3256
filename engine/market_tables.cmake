# Writes one market table as C++: each row's year, stocks, bonds and inflation, the values copied as their own
# six-decimal text so that the compiler gives the double nearest it. Refuses a file that is not such a table.
#   cmake -DCSV=<file.csv> -DNAME=<identifier> -DOUT=<file.cpp> -P market_tables.cmake
file(STRINGS "${CSV}" lines)
list(POP_FRONT lines header)
if(NOT header MATCHES "^year,stocks_total_return,bonds_total_return,inflation(,|$)")
    message(FATAL_ERROR "${CSV}: the columns must start year,stocks_total_return,bonds_total_return,inflation")
endif()

set(six_decimals "^-?[0-9]+\\.[0-9][0-9][0-9][0-9][0-9][0-9]$")
set(rows "")
set(next_year "")
foreach(line IN LISTS lines)
    if(line STREQUAL "")
        continue()
    endif()
    string(REPLACE "," ";" fields "${line}")
    list(GET fields 0 1 2 3 row)
    list(GET row 0 year)
    if(NOT year MATCHES "^[0-9]+$")
        message(FATAL_ERROR "${CSV}: \"${year}\" is not a year")
    endif()
    if(NOT next_year STREQUAL "" AND NOT year EQUAL next_year)
        message(FATAL_ERROR "${CSV}: ${year} follows ${previous_year}; the years must be consecutive")
    endif()
    list(SUBLIST row 1 3 values)
    foreach(value IN LISTS values)
        if(NOT value MATCHES "${six_decimals}")
            message(FATAL_ERROR "${CSV}, ${year}: \"${value}\" is not a number with six decimals")
        endif()
    endforeach()
    list(JOIN row ", " text)
    string(APPEND rows "        {${text}},\n")
    set(previous_year ${year})
    math(EXPR next_year "${year} + 1")
endforeach()
if(rows STREQUAL "")
    message(FATAL_ERROR "${CSV}: no rows")
endif()

get_filename_component(csv_name "${CSV}" NAME)
file(WRITE "${OUT}.new" "// Generated from data/market/${csv_name} by engine/market_tables.cmake when the engine is built.
#include \"engine/market_data.h\"

namespace corvantis::market_data {

std::span<const market_year> ${NAME}_years() {
    static constexpr market_year rows[] = {
${rows}    };
    return rows;
}

} // namespace corvantis::market_data
")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
