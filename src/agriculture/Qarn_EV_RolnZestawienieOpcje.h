#pragma once

#include "core/ListaIndeks.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/output/OptionRecord.h"

#include <QString>

#include <cstdint>

// The options of the fields-and-machines summary: one record of 40 bytes, the only content of
// "Zestawienia_Opcje.cfg" in the summary's configuration folder. Switches are bytes (0 or 1),
// numbers little-endian, the average price an IEEE double, reserved bytes written 0.
class TRekOpcjeZestawienia : public velmo::OptionRecord<40>
{
public:
    enum : int {
        NieUwzgledniajSkokowLPal = 0,
        MinTObs1 = 4,
        MinCzasOpuszczenia = 8, // int32, minutes
        FVATTankowan = 16,
        SredniaCenaPaliwa = 17,
        DokladnaCenaPaliwa = 18,
        SredniaCena = 24, // double, per litre
        UwzgledniajZeroweDystanse = 32,
        NiezdefiniowaneWejscia = 33,
        SymboleJednostek = 34, // "Wyłącz symbole jednostek": on hides the units
        RozwijanieWierszy = 35,
        SeparatorDziesietny = 36,
    };

    double sredniaCena() const;
    void ustawSredniaCene(double cena);

    // Where the run takes the fuel price from. Brak: none of the three bytes is set (a file never
    // saved): no price applies and every cost stays 0, although the window shows "Średnia:".
    enum class ZrodloCeny { Brak, Srednia, Dokladna, Faktury };
    // The byte the run tests first wins: invoices, then the exact list, then the average.
    ZrodloCeny zrodloCeny() const;

    friend bool operator==(const TRekOpcjeZestawienia &, const TRekOpcjeZestawienia &) = default;
};

namespace Qarn_EV_RolnZestawienieOpcje {

inline constexpr char kPlik[] = "Zestawienia_Opcje.cfg";
inline constexpr char kPlikObszarow[] = "Zestawienia_Opcje_Obszary.cfg";

// The record file's bytes over an all-0 record: 1 to 40 bytes overwrite its start; an empty
// file, a larger one or one that cannot be read leave every option 0.
TRekOpcjeZestawienia RekordZPliku(const QString &sciezka);

// The controls from a record: the boxes from their bytes, the minutes as a decimal integer, the
// average price as its shortest text with "."; the price radio buttons as the window sets them
// one after the other ("Średnia:" taken as set when neither it nor "Dokładnie:" is, then
// "Dokładnie:", then "Z faktur tankowań", the last one set winning).
velmo::OptionForm PokazOpcje(const TRekOpcjeZestawienia &rekord);
// A zero-filled record from the controls: minutes that are no whole number give 0, a price text
// that is no number gives 0, the three price bytes from the radio buttons.
TRekOpcjeZestawienia RekordZFormularza(const velmo::OptionForm &formularz);

} // namespace Qarn_EV_RolnZestawienieOpcje

namespace velmo {

// The options as the summary holds them (its "Opcje" window holds one instance): the record as
// last loaded, the per-field minimum stays and the accepted flag. The summary names both files
// before the first load.
class FarmSummaryOptions
{
public:
    FarmSummaryOptions();

    QString PlikOpcji;    // full path of "Zestawienia_Opcje.cfg"
    QString PlikObszarow; // full path of "Zestawienia_Opcje_Obszary.cfg"

    TRekOpcjeZestawienia Rekord;
    TRekListaIndeks<TRekMinCzasObszaru> MinCzasy;
    std::uint8_t Zaakceptowano = 0;
    // false when the per-field file was there but could not be read: saving then leaves it alone
    // (it would lose every entry) and reports the failure
    bool MinCzasyWczytane = true;

    // Both files into the instance (paths not set: all 0 and no minimum stays).
    void Wczytaj();
    velmo::OptionForm PokazOpcje() const
    {
        return Qarn_EV_RolnZestawienieOpcje::PokazOpcje(Rekord);
    }
    // The per-field file from the list, then the record file from the controls; the instance
    // record is not changed (the next Wczytaj takes the saved values). False when a file was not
    // written (the previous one stays).
    bool Zapisz(const velmo::OptionForm &formularz);
    // The field's minimum stay in minutes; 0 when it has no entry.
    std::int32_t MinimalnyCzasPobytu(std::int32_t idObszaru) const;
};

} // namespace velmo
