#pragma once

#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/output/OptionRecord.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The options of the trips report: one record of 76 bytes, the only content of "evrprzej.bic";
// five options of business and private driving as named values in "evrprzej.cfx"; and the
// per-area minimum stays of "evrogol_obst.bic", shared with the operation report's options.
class TRekOpcjePrzej : public velmo::OptionRecord<76>
{
public:
    // Offsets of the fields; 33..35, 46, 47, 49..51, 67 and 73..75 are reserved.
    enum : int {
        JazdaPostoj = 0,
        Zatrzymanie = 1,
        BrakJazd = 2,
        ScalajPostojeZatrzymania = 3,
        Obszar = 4,
        Tankowanie = 5,
        Ubytki = 6,
        Zagr = 7,
        BrakDanych = 8,
        AlarmTemp = 9,
        AlarmV = 10,
        AlarmRPM = 11,
        PomiaryOkresowe = 12,
        LiniaIn1 = 13, // inputs 1..12 at 13 + n - 1
        RowniezLinieOff = 25,
        DniTygodnia = 26,
        SumyDzienne = 27,
        RQ1 = 28,
        AktKier = 29,
        Rq1Sluzb = 30,
        Komponent = 31,
        FakTank = 32,
        ZrodloLKM = 36, // int32
        JazdaMinV = 40, // int32, minutes
        AutoAdres = 44,
        AutoPrzejUlic = 45,
        MinTObs1 = 48,
        MinCzasOpuszczenia = 52, // int32, minutes
        ProgPromienia = 56,      // int32, metres
        Pn = 60,                 // Monday .. Sunday at 60..66
        PostojMinV = 68,         // int32, minutes
        WielePojazdow = 72,
    };

    bool liniaWejscia(int n) const { return n >= 1 && n <= 12 && przelacznik(LiniaIn1 + n - 1); }
    // Monday 1 .. Sunday 7.
    bool dzienTygodnia(int d) const { return d >= 1 && d <= 7 && przelacznik(Pn + d - 1); }
    // 1 GPS distance, 2 the vehicle's odometer, 3 the analogue tachograph; any other stored value
    // counts as 2.
    int zrodloLicznika() const;

    friend bool operator==(const TRekOpcjePrzej &, const TRekOpcjePrzej &) = default;
};

namespace EV_Przej_Opcje {

inline constexpr char kPlik[] = "evrprzej.bic";
inline constexpr char kPlikWartosci[] = "evrprzej.cfx";
inline constexpr int kDlugoscTekstu = 64; // the two activity texts

// Every switch and edit field of the record except the odometer radio group.
const std::vector<velmo::OptionField> &Pola();
// The boxes that "Wszystko" ticks and "Nic" clears ("Brak jazd" and "Rozróźniaj jazdy prywatne /
// służbowe" are not among them).
const QStringList &PrzelacznikiAnalizy();
// The template keys in their order.
const std::vector<velmo::TemplateKey> &KluczeSzablonu();

void OpcjeDomyslne(TRekOpcjePrzej &rekord);
// The controls of the record: switches, integers as decimal text, the odometer radio group
// (1 GPS, 3 tachograph, anything else the vehicle's odometer).
void PokazRekord(const TRekOpcjePrzej &rekord, velmo::OptionForm &f);
// A zero-filled record from the controls: a text that is no whole number takes its field's
// fallback (0, the radius 500).
TRekOpcjePrzej RekordZFormularza(const velmo::OptionForm &f);

} // namespace EV_Przej_Opcje

namespace velmo {

// One instance of the trips options as the report holds it (the dialog TOEV_Przej_Opcje holds
// one and shows it): the record and the five named values as last loaded, the minimum stay list,
// the accepted flag.
class TripsReportOptions
{
public:
    TripsReportOptions();

    TRekOpcjePrzej Rekord;
    // The named values of "evrprzej.cfx".
    bool OkresySP = false;           // "cbOkresySP"
    QString OkresySPSluzb;           // "eOkresySPSluzb", up to 64 characters
    QString OkresySPPryw;            // "eOkresySPPryw", up to 64 characters
    std::int32_t JazdaSluzbNext = 0; // "JazdaSluzbNext"
    bool SluzbPryw = true;           // "cbSluzbPryw"
    TRekListaIndeks<TRekMinCzasObszaru> MinCzasy;
    std::uint8_t Zaakceptowano = 0;
    // false when the minimum stay file was there but could not be read: saving then leaves it
    // alone (it would lose every entry) and reports the failure
    bool MinCzasyWczytane = true;

    // The three files into the instance (defaults for what is missing, short or unreadable).
    void Wczytaj();
    // The controls as the instance shows them: the record, the five values.
    OptionForm PokazOpcje() const;
    // The three files from the controls and the minimum stay list, in the order: minimum stays,
    // the record, the named values (read again, set and written back, so other names of the file
    // stay). The five values of the instance take the controls' values; the record is taken at the
    // next Wczytaj. False when a file was not written (or the named values' file could not be read
    // again: writing it then would lose the names of others).
    bool Zapisz(const OptionForm &formularz);
    int ZrodloLicznika() const { return Rekord.zrodloLicznika(); }
    // Templates hold the controls of the key list; reading sets them over the given controls
    // (the days of the week keep theirs), saves and loads again.
    void ZapiszDoSzablonu(const OptionForm &formularz, OptionTemplates &szablony) const;
    bool WczytajZSzablonu(OptionForm formularz, const OptionTemplates &szablony);
};

} // namespace velmo
