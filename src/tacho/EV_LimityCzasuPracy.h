#pragma once
// The driving limits pages of the working-time report from device events ("Limity" with its inner
// pages "Wykroczenia" and "Podsumowanie", and "Limity grupowe") without their grids: the three
// lists, the analysis of a run through the rules engine's device front end, the debug exchange
// through the files of the debug folder, and the three grids' cell functions.
//
// The report window owns one TEV_LimityCzasuPracy. After the day charts of a single-driver run it
// calls WyznaczLimity (which does nothing unless "Zaokrąglaj zakres do pełnych tygodni" is on);
// a run on "Limity grupowe" calls WyznaczLimityGrupowe instead. Its grids, the PDF, the CSV and
// the text printing all take their cells from FunkcjaKomorki (or UstawModel).
#include "reporting/output/KomorkaDruku.h"
#include "tacho/AnalizaCzasPracyKierowcy.h"
#include "tacho/LimitTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

class TRekOpcjeRTar;
namespace velmo::grid {
class TModelFunkcjiKomorek;
}

// The rows of the debug exchange files: "LimWykr.bin" is a plain run of 240-byte violation
// records, "LimPods.bin" one of 120-byte limit summary records, little-endian, texts cp1250 short
// strings (a length byte and the field's capacity). The offsets keep the natural alignment of the
// records the rules engine fills.
namespace RekordyLimitow {

inline constexpr std::size_t kRozmiarWykroczenia = 240;
inline constexpr std::size_t kOffIdKierowcy = 0;      // int32
inline constexpr std::size_t kOffCzas = 8;            // double
inline constexpr std::size_t kOffOpis = 16;           // 1 + 64
inline constexpr std::size_t kOffRoznica = 81;        // 1 + 64
inline constexpr std::size_t kOffNazwaKierowcy = 146; // 1 + 64
inline constexpr std::size_t kOffRodzaj = 212;        // int32
inline constexpr std::size_t kOffKara = 216;          // int32
inline constexpr std::size_t kOffTekstKary = 220;     // 1 + 16

inline constexpr std::size_t kRozmiarPodsumowania = 120;
inline constexpr std::size_t kOffPodsRodzaj = 0;    // int32
inline constexpr std::size_t kOffPodsData = 8;      // double
inline constexpr std::size_t kOffPodsPoczatek = 16; // double
inline constexpr std::size_t kOffPodsKoniec = 24;   // double
inline constexpr std::size_t kOffPodsCzas = 32;     // 1 + 16
inline constexpr std::size_t kOffPodsNazwa = 49;    // 1 + 32
inline constexpr std::size_t kOffPodsStatus = 82;   // 1 + 37

// One record as its file holds it (texts cut to their capacities, unused bytes zero).
QByteArray Bajty(const TViolationRecord &r);
QByteArray Bajty(const TLimitSummaryRecord &r);
// A record from the first bytes of `dane`, which holds at least one whole record; a length byte
// above its field's capacity is cut to the field.
TViolationRecord Wykroczenie(const char *dane);
TLimitSummaryRecord Podsumowanie(const char *dane);

// Every whole record of a file's bytes, in file order; the bytes of a partial last record are not
// read.
TViolationList Wykroczenia(const QByteArray &plik);
TSummaryList Podsumowania(const QByteArray &plik);

} // namespace RekordyLimitow

class TEV_LimityCzasuPracy
{
public:
    // The three grids: "Wykroczenia" (eLimWykr), "Podsumowanie" of "Limity" (eLimPods) and
    // "Limity grupowe" (eGrupWykr).
    enum class Siatka { Wykroczenia, Podsumowanie, Grupowe };

    // File names in the debug folder.
    static constexpr char kPlikZdarzen[] = "ev.bin";
    static constexpr char kPlikZdarzenGrupy[] = "evg.bin";
    static constexpr char kPlikKierowcy[] = "evkier.txt";
    static constexpr char kPlikWykroczen[] = "LimWykr.bin";
    static constexpr char kPlikPodsumowan[] = "LimPods.bin";

    // What a call of WyznaczLimity or WyznaczLimityGrupowe came to.
    struct Wynik
    {
        enum Rodzaj {
            Pominiety,     // "Zaokrąglaj zakres do pełnych tygodni" off: every list as it was
            ZaMaloZdarzen, // a single driver with 5 collected records or fewer: empty lists
            Policzony,     // the rules engine filled the lists
            ZPlikow,       // the debug folder's "LimWykr.bin" and "LimPods.bin" gave the rows
            BladPlikow,    // both exchange files exist but one could not be read: empty lists
            BrakPlikow,    // the debug folder set without both exchange files: empty lists
        };
        Rodzaj Przebieg = Pominiety;
        // The debug folder's files that could not be written or read, one message each
        // ("Błąd zapisu pliku <path>", "Nie mogę wczytać pliku <path>. Plik może być uszkodzony.");
        // each is also added to the error log.
        QStringList Bledy;
    };

    using ListaZdarzen = AnalizaCzasPracyKierowcy::ListaZdarzen;
    // The rules engine's device front end; by default AnalizaCzasPracyKierowcy's.
    using TAnalizaKierowcy = std::function<void(ListaZdarzen &, bool minutowo, std::int32_t id,
                                                TViolationList &, TSummaryList &)>;
    using TAnalizaGrupy = std::function<void(ListaZdarzen &, bool minutowo, TViolationList &)>;

    TEV_LimityCzasuPracy();

    void UstawAnalizeKierowcy(TAnalizaKierowcy f) { m_analizaKierowcy = std::move(f); }
    void UstawAnalizeGrupy(TAnalizaGrupy f) { m_analizaGrupy = std::move(f); }
    // The debug folder; without a setting, the main state's "TrolmDBG" of "config.cfg" is read at
    // every run. Empty means off; a relative folder lies in the program folder.
    void UstawKatalogDebugowania(std::optional<QString> katalog) { m_katalog = std::move(katalog); }
    // The folder the next run uses, with a trailing '/'; empty when off.
    QString KatalogDebugowania() const;

    // The single-driver analysis of a run over the collected list (separators with SN -1
    // included). With "Zaokrąglaj zakres do pełnych tygodni" off it changes nothing. Otherwise the
    // three lists are emptied; with the debug folder set the list goes to "ev.bin" and the driver
    // id to "evkier.txt", and when both "LimWykr.bin" and "LimPods.bin" exist their records become
    // the violations and the limit summary rows; with the folder set there is no analysis, so
    // without both files the lists stay empty. Otherwise a list of more than 5
    // records is analysed as it is, with the per-minute flag of "Naliczanie minutowe (jak tacho)";
    // the engine adds the total row "Razem". The engine sorts its list and writes the activity
    // codes into it: it works on this copy (move the list in when the run is done with it).
    Wynik WyznaczLimity(ListaZdarzen zdarzenia, std::int32_t idKierowcy,
                        const TRekOpcjeRTar &opcje);
    // The group analysis of a run on "Limity grupowe" over the collected group list (driver
    // headers included): the three lists emptied; with the debug folder set, "evg.bin" and
    // "evkier.txt" (the chosen single driver's id) written; then every driver's violations with
    // his name, no total row. A list of fewer than 3 records gives none.
    Wynik WyznaczLimityGrupowe(ListaZdarzen zdarzenia, std::int32_t idKierowcy,
                               const TRekOpcjeRTar &opcje);
    // Empties the three lists.
    void WyczyscLimity();

    const TViolationList &Wykroczenia() const { return m_wykroczenia; }
    const TSummaryList &Podsumowania() const { return m_podsumowania; }
    const TViolationList &WykroczeniaGrupowe() const { return m_grupowe; }

    // --- the grids ---
    static int LiczbaKolumn(Siatka siatka);
    // The grid's row count, its header row included: the list's rows + 1, at least 2 (an empty
    // list shows one blank row).
    int LiczbaWierszySiatki(Siatka siatka) const;

    // Cell texts (row 0 the headings, white on RGB(242, 0, 71); data rows black on
    // RGB(255, 251, 240), font size 10 throughout). Rows and columns outside the list are blank.
    // Violations: "Data" (the row's time as a date-time text), "Opis", "Szczegóły" (the
    // difference, "Razem" on the total row); the fines are not shown.
    void TekstKomorkiWykr(int kolumna, int wiersz, TKomorkaDruku &k) const;
    // Limit summary rows: "Nazwa", "Początek" and "Koniec" (the short day name, " \ ", the
    // date-time text), "Czas", "Opis" (the status); the background by the row's kind.
    void TekstKomorkiPods(int kolumna, int wiersz, TKomorkaDruku &k) const;
    // Group violations: "Kierowca", "Data", "Opis", "Szczegóły".
    void TekstKomorkiGrup(int kolumna, int wiersz, TKomorkaDruku &k) const;

    // The grid's cell function; it reads this object's lists, so this object must outlive it.
    TFunkcjaKomorki FunkcjaKomorki(Siatka siatka) const;
    // A grid's model after an analysis: its columns, its rows without the header row
    // (LiczbaWierszySiatki - 1) and its cell function.
    void UstawModel(Siatka siatka, velmo::grid::TModelFunkcjiKomorek &model) const;

private:
    TAnalizaKierowcy m_analizaKierowcy;
    TAnalizaGrupy m_analizaGrupy;
    std::optional<QString> m_katalog;

    TViolationList m_wykroczenia;
    TSummaryList m_podsumowania;
    TViolationList m_grupowe;

    // Writes the collected list and the driver id into the debug folder.
    void zapiszZdarzenia(const QString &katalog, const char *plik, const ListaZdarzen &zdarzenia,
                         std::int32_t idKierowcy, Wynik &wynik) const;
};
