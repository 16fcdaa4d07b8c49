#pragma once

#include "core/ListaIndeks.h"
#include "reporting/output/OptionRecord.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace velmo {
class OptionTemplates;
}

// The options of the vehicle operation report, shared in part by the other event reports: one
// record of 108 bytes, the only content of "evrogol.bic", and the per-area minimum stay times of
// "evrogol_obst.bic".
class TRekOpcjeROgol : public velmo::OptionRecord<108>
{
public:
    // Offsets of the fields.
    enum : int {
        Jazda = 0,
        Obszar = 1,
        Ident = 2,
        Okres = 3,
        Tankowania = 4,
        Ubytki = 5,
        Temp = 6,
        RPMMax = 7,
        MaxV = 8,
        KrajZagr = 9,
        LiniaIn1 = 10, // inputs 1..12 at 10 + n - 1
        Pozycja = 22,
        AutoAdres = 23,
        SkokLKM = 24,
        SkokLPAL = 25,
        PomiarOkresowy = 26,
        Zdarzenie = 27,
        Stan = 28,
        Paliwo = 29,
        Licznik = 30,
        LicznikPal = 31,
        Temp1 = 32,
        Temp2 = 33,
        Napiecie = 34,
        ObrotyJalowe = 35,
        Temp3 = 36,     // temperatures 3..6 at 36..39
        ZrodloLKM = 40, // int32
        JazdaMinV = 44, // int32, minutes
        NieUwzgledniajKorLKM = 48,
        NieUwzgledniajSkokowLPal = 49,
        NieUwzgledniajSkokowLKM = 50,
        UwzgledniajBrakiLKM = 51,
        NiedopOkrAutoWykryw = 52,
        NiedopOkrMinOkr = 56,  // int32, hours
        NiedopOkrMaxRozb = 60, // int32, minutes
        KosztPaliwa = 64,      // int32, hundredths
        PobytyObs_RQ = 68,
        PominObsZACC = 69,
        DlaKierowcyBrakTank = 70,
        BrakOFFWe = 71,
        MinTObs1 = 72,
        MinCzasOpuszczenia = 76, // int32, minutes
        JazdaProg1 = 80,         // int32, minutes
        JazdaProg2 = 84,
        JazdaProgT1 = 88,
        JazdaProgT2 = 92,
        ProgiJazd = 96,
        Odplatnosc = 100, // int32, hundredths
        OdplatnoscPraca = 104,
        BrakiLKMBrakWysw = 105,
    };

    bool liniaWejscia(int n) const { return n >= 1 && n <= 12 && przelacznik(LiniaIn1 + n - 1); }
    // 1 GPS distance, 2 the vehicle's odometer, 3 the analogue tachograph; any other stored
    // value counts as 2.
    int zrodloLicznika() const;

    friend bool operator==(const TRekOpcjeROgol &, const TRekOpcjeROgol &) = default;
};

// One area's minimum stay: an area id (the key), the minutes (0 or less: no minimum) and the
// area's name (filled only in the editing dialog's own list).
struct TRekMinCzasObszaru
{
    std::int32_t IdObszaru = 0;
    std::int32_t Minuty = 0;
    QString Nazwa; // up to 40 bytes
};
inline std::int32_t indexKey(const TRekMinCzasObszaru &r)
{
    return r.IdObszaru;
}

// The state of the dialog's controls (check boxes, radio buttons and edit texts by control name)
// and the dialog's fields.
using TFormularzOpcjiROgol = velmo::OptionForm;
using PoleOpcjiROgol = velmo::OptionField;
// Every switch and edit field of the record except the two radio groups.
const std::vector<PoleOpcjiROgol> &PolaOpcjiROgol();
// The check boxes that "Zaznacz wszystko" and "Odznacz wszystko" of "Analizuj: " change.
const QStringList &PrzelacznikiAnalizy();

namespace EV_ROgol_Opcje {

inline constexpr char kPlik[] = "evrogol.bic";
inline constexpr char kPlikMinCzasow[] = "evrogol_obst.bic";

void OpcjeDomyslne(TRekOpcjeROgol &rekord);
// The controls from a record: switches, integers as decimal text, the two hundredths values as
// "5.40", the odometer radio group (1 GPS, 3 tachograph, anything else the vehicle's odometer),
// "Za pracę" or "Za pozostałe".
TFormularzOpcjiROgol PokazOpcje(const TRekOpcjeROgol &rekord);
// A zero-filled record from the controls: a text that is no whole number takes its field's
// fallback; the money texts read with "," or "." (0 when empty), times 100, halves to even.
TRekOpcjeROgol RekordZFormularza(const TFormularzOpcjiROgol &formularz);
// The template keys in their order, switch or text.
using KluczSzablonu = velmo::TemplateKey;
const std::vector<KluczSzablonu> &KluczeSzablonu();
void ZapiszDoSzablonu(const TFormularzOpcjiROgol &formularz, velmo::OptionTemplates &szablony);
// A missing switch reads as off, a missing text as empty.
TFormularzOpcjiROgol FormularzZSzablonu(const velmo::OptionTemplates &szablony);

// "evrogol_obst.bic": "id;minutes;" lines, CR LF. A line counts only with two ";"-ended fields,
// both non-zero numbers (a field that is no number counts 0). False when the file is there but
// could not be read (the list is then empty).
bool CzytajMinCzasy(TRekListaIndeks<TRekMinCzasObszaru> &lista);
// Every entry in ascending area id, whatever its minutes; false when the file was not written.
bool ZapiszMinCzasy(TRekListaIndeks<TRekMinCzasObszaru> &lista);

} // namespace EV_ROgol_Opcje

namespace velmo {

// One instance of the options as a report holds it (the dialog TOEV_ROgol_Opcje holds one and
// shows it): the record as last loaded, the minimum stay list, the accepted flag. Each instance
// loads the two files itself, so two reports keep separate copies until they reload.
class OperationReportOptions
{
public:
    OperationReportOptions();

    TRekOpcjeROgol Rekord;
    TRekListaIndeks<TRekMinCzasObszaru> MinCzasy;
    std::uint8_t Zaakceptowano = 0;
    // false when the minimum stay file was there but could not be read: saving then leaves it
    // alone (it would lose every entry) and reports the failure
    bool MinCzasyWczytane = true;

    // Both files into the instance (defaults for a missing, short or unreadable record file).
    void Wczytaj();
    // The controls as the instance record shows them.
    TFormularzOpcjiROgol PokazOpcje() const { return EV_ROgol_Opcje::PokazOpcje(Rekord); }
    // Both files from the controls and the minimum stay list; the instance record is not
    // changed (the next Wczytaj takes the saved values). False when a file was not written.
    bool Zapisz(const TFormularzOpcjiROgol &formularz);
    int ZrodloLicznika() const { return Rekord.zrodloLicznika(); }
    // The template holds the controls: saving writes them, reading takes them, saves both files
    // and loads them again (so every unreadable text falls back). Minimum stays stay as they are.
    void ZapiszDoSzablonu(const TFormularzOpcjiROgol &formularz, OptionTemplates &szablony) const;
    bool WczytajZSzablonu(const OptionTemplates &szablony);
};

} // namespace velmo
