#pragma once

#include "core/ListaIndeks.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/operation/EV_ROgol_Opcje_MinTObs.h"
#include "reporting/output/OptionRecord.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class TOBXML_OpcjeExpImp;

namespace velmo {
class OptionTemplates;
}

// The options of the machine-operation report: one record of 112 bytes, the only content of
// "RapRolnictwo_Opcje.cfg" in the report's configuration folder. Switches are bytes (0 or 1),
// money is kept in hundredths, reserved bytes are written 0.
class TRekOpcjeRolnictwo : public velmo::OptionRecord<112>
{
public:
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
        ZrodloLKM = 36,   // int32: 1 GPS, 2 the vehicle's odometer, 3 the analogue tachograph
        RodzajWejsc = 40, // int32: 1 virtual inputs and components, 2 standard inputs
        UwzgledniajZeroweDystanse = 44,
        NiezdefiniowaneWejscia = 45,
        JazdaMinV = 48, // int32, minutes
        NieUwzgledniajKorLKM = 52,
        NieUwzgledniajSkokowLPal = 53,
        NieUwzgledniajSkokowLKM = 54,
        UwzgledniajBrakiLKM = 55,
        BrakiLKMBrakWysw = 56,
        NiedopOkrAutoWykryw = 57,
        NiedopOkrMinOkr = 60,  // int32, hours
        NiedopOkrMaxRozb = 64, // int32, minutes
        KosztPaliwa = 68,      // int32, hundredths
        PobytyObs_RQ = 72,
        PominObsZACC = 73,
        DlaKierowcyBrakTank = 74,
        BrakOFFWe = 75,
        MinTObs1 = 76,
        MinCzasOpuszczenia = 80, // int32, minutes
        JazdaProg1 = 84,         // int32, minutes
        JazdaProg2 = 88,
        JazdaProgT1 = 92,
        JazdaProgT2 = 96,
        ProgiJazd = 100,
        Odplatnosc = 104, // int32, hundredths
        OdplatnoscPraca = 108,
    };

    bool liniaWejscia(int n) const { return n >= 1 && n <= 12 && przelacznik(LiniaIn1 + n - 1); }
    // 1, 2 or 3; any other stored value counts as 2.
    int zrodloLicznika() const { return velmo::odometerSource(liczba(ZrodloLKM)); }
    // 2 standard inputs; any other stored value counts as 1 (virtual inputs and components).
    int rodzajWejsc() const { return liczba(RodzajWejsc) == 2 ? 2 : 1; }

    friend bool operator==(const TRekOpcjeRolnictwo &, const TRekOpcjeRolnictwo &) = default;
};

// Every switch and edit field of the record except the three radio groups.
const std::vector<velmo::OptionField> &PolaOpcjiRolnictwo();
// The boxes of "Analizuj:" that "Wszystko" and "Nic" change.
const QStringList &PrzelacznikiAnalizyRolnictwo();

namespace Qarn_EV_ROgol_Opcje {

inline constexpr char kPlik[] = "RapRolnictwo_Opcje.cfg";
inline constexpr char kPlikObszarow[] = "RapRolnictwo_Opcje_Obszary.cfg";
inline constexpr char kZestawAuto[] = "EVROgolOpcje";

void OpcjeDomyslne(TRekOpcjeRolnictwo &rekord);
// The controls from a record: switches, integers as decimal text, hundredths as "5.40", the
// distance source, the kind of inputs and the pay mode as their radio buttons.
velmo::OptionForm PokazOpcje(const TRekOpcjeRolnictwo &rekord);
// A zero-filled record from the controls: integer texts that are no whole number take their
// fallbacks (48, 10, 120, 240, 15, 30, 0, 0), money read with "," or "." (empty: 0) times 100,
// halves to even.
TRekOpcjeRolnictwo RekordZFormularza(const velmo::OptionForm &formularz);

// The template keys in their order ("cbident" in lower case; the per-area minutes and
// "rbOdplatnoscPozostale" are not stored).
const std::vector<velmo::TemplateKey> &KluczeSzablonu();
void ZapiszDoSzablonu(const velmo::OptionForm &formularz, velmo::OptionTemplates &szablony);
// A missing switch reads as off, a missing text as empty.
velmo::OptionForm FormularzZSzablonu(const velmo::OptionTemplates &szablony);

// The per-area file: "id;minutes;" lines. A line counts only with a non-zero integer before the
// first ";" and a non-zero integer between it and the next ";". A missing file gives an empty
// list; false when the file is there but could not be read.
bool CzytajMinCzasy(const QString &sciezka, TRekListaIndeks<TRekMinCzasObszaru> &lista);
// Every entry in list order, whatever its minutes; false when the file was not written.
bool ZapiszMinCzasy(const QString &sciezka, const TRekListaIndeks<TRekMinCzasObszaru> &lista);

// The prepared areas of the maps' area list (a fresh list, loaded now), for "Ustal".
std::vector<velmo::AreaName> PrzygotowaneObszary();

} // namespace Qarn_EV_ROgol_Opcje

namespace velmo {

// The automatic report a run belongs to: its option-export table and its report index (the
// owner its option sets are kept under). No table or an index of 0 or less: no automatic report.
struct FarmAutoReport
{
    const TOBXML_OpcjeExpImp *tabela = nullptr;
    std::int32_t indeks = 0;
    bool aktywny() const { return tabela && indeks > 0; }
};

// The options as the machine-operation report holds them (the dialog TOQarn_EV_ROgol_Opcje holds
// one and shows it): the record as last loaded, the per-area minimum stays and the accepted flag.
// The report names both files before the first load.
class FarmReportOptions
{
public:
    FarmReportOptions();

    QString PlikOpcji;    // full path of "RapRolnictwo_Opcje.cfg"
    QString PlikObszarow; // full path of "RapRolnictwo_Opcje_Obszary.cfg"
    FarmAutoReport AutoRaport;
    // The import trace of the automatic report's options (the global import trace by default).
    std::function<void(const QString &)> SladImportu;

    TRekOpcjeRolnictwo Rekord;
    TRekListaIndeks<TRekMinCzasObszaru> MinCzasy;
    std::uint8_t Zaakceptowano = 0;
    // false when the per-area file was there but could not be read: saving then leaves it alone
    // (it would lose every entry) and reports the failure
    bool MinCzasyWczytane = true;

    // Defaults; the record file over them (a file shorter than 112 bytes or unreadable leaves
    // the defaults, of a longer one the first 112 bytes count); an automatic report's option set
    // over that; then the per-area file.
    void Wczytaj();
    velmo::OptionForm PokazOpcje() const { return Qarn_EV_ROgol_Opcje::PokazOpcje(Rekord); }
    // The per-area file, then the record file, from the controls and the list; the instance
    // record is not changed (the next Wczytaj takes the saved values). False when a file was not
    // written (the previous one stays).
    bool Zapisz(const velmo::OptionForm &formularz);
    int ZrodloLicznika() const { return Rekord.zrodloLicznika(); }
    void ZapiszDoSzablonu(const velmo::OptionForm &formularz, OptionTemplates &szablony) const;
    // The controls from the template, saved and loaded again.
    bool WczytajZSzablonu(const OptionTemplates &szablony);

private:
    void importujAutoRaport();
};

} // namespace velmo
