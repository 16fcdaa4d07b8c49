#pragma once

#include "reporting/output/OptionRecord.h"

#include <cstdint>
#include <vector>

// The interval report's own options: one record of 6 bytes, the only content of "evrprzedz.bic"
// in the program folder, one switch a byte.
class TRekOpcjePrzedz : public velmo::OptionRecord<6>
{
public:
    enum : int {
        Lokalizacja = 0, // "Obszary, pozycje"
        Czas = 1,        // "Czas trwania, czas jazdy"
        LKM = 2,         // "Dystans"
        Pal = 3,         // "Paliwo"
        AutoAdres = 4,   // "Automatycznie wyznaczaj lokalizację"
        WielePoj = 5,    // "Wiele pojazdów"
    };
    friend bool operator==(const TRekOpcjePrzedz &, const TRekOpcjePrzedz &) = default;
};

namespace EV_RpPrzedzOpcje {

inline constexpr char kPlik[] = "evrprzedz.bic";

// The six check boxes in their record order.
const std::vector<velmo::OptionField> &Pola();
// 1, 1, 1, 1, 0, 0.
void OpcjeDomyslne(TRekOpcjePrzedz &rekord);

} // namespace EV_RpPrzedzOpcje

namespace velmo {

// The options as the report holds them (the dialog TOEV_RpPrzedzOpcje holds one): the record as
// last read or written, and the accepted flag.
class IntervalReportOptions
{
public:
    IntervalReportOptions();

    TRekOpcjePrzedz Rekord;
    std::uint8_t Zaakceptowano = 0;

    // The file into the record; the defaults for a missing, short or unreadable file.
    void Wczytaj();
    OptionForm PokazOpcje() const;
    // The controls into the record and the record into the file (through a temporary file, read
    // back); false when it was not written.
    bool Zapisz(const OptionForm &formularz);
};

} // namespace velmo
