#pragma once

#include "reporting/output/OptionRecord.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

class OptionTemplates;

// The road-card options record, the only content of "evkdop.bic" (1648 bytes): the four groups
// of five pairs of a communicator information's name and content (short strings of 40), "Koniec
// doby" at 1640, three bytes of padding, and the continuity threshold in km at 1644.
class TRekOpcjeKartDrogowych : public velmo::OptionRecord<1648>
{
public:
    // The groups in the record's order: the pairs that start a card, that end it, that mark the
    // vehicle loaded, unloaded.
    enum Grupa : int { Start = 0, Koniec = 1, Zaladowany = 2, Rozladowany = 3 };
    static constexpr int kGrup = 4, kPar = 5, kTekst = 40, kPole = kTekst + 1;
    static constexpr int kKoniecDoby = 1640, kProg = 1644;

    static constexpr int OffsetNazwy(Grupa g, int i) { return g * 2 * kPar * kPole + i * kPole; }
    static constexpr int OffsetTresci(Grupa g, int i) { return OffsetNazwy(g, i) + kPar * kPole; }

    QString Nazwa(Grupa g, int i) const;
    QString Tresc(Grupa g, int i) const;
    // Cut to 40 bytes of code page 1250.
    void UstawNazwe(Grupa g, int i, const QString &tekst);
    void UstawTresc(Grupa g, int i, const QString &tekst);

    friend bool operator==(const TRekOpcjeKartDrogowych &, const TRekOpcjeKartDrogowych &)
            = default;
};

namespace EV_KartyDrogowe_Opcje {

inline constexpr char kPlik[] = "evkdop.bic";
inline constexpr char kPlikWyroznionych[] = "evrpkartydrg_wyrrq.cfg";
inline constexpr char kPlikWartosci[] = "EVKartyDrogoweOpcje2.cfg";

// Every text empty but pair 1 of each group ("Stan karty" / "Start", "Stan karty" / "Koniec",
// "Status pojazdu" / "Załadowany", "Status pojazdu" / "Rozładowany"), "Koniec doby" off, the
// threshold 3.
void OpcjeDomyslne(TRekOpcjeKartDrogowych &r);
// The edit field of a pair's name or content: "eJazdaP_I1" .. "eRoz_T5" (i from 0).
QString NazwaPola(TRekOpcjeKartDrogowych::Grupa g, bool tresc, int i);

} // namespace EV_KartyDrogowe_Opcje

namespace velmo {

// One pair that a communicator information is matched against.
struct TParaInformacji
{
    QString Nazwa, Tresc;
};

// The road-card options as the report holds them (its dialog TOEV_KartyDrogowe_Opcje shows
// them): the saved layer (the record, changed only by saving or loading) and the edited layer
// (the controls). The computation takes the pairs and "Koniec doby" from the record, the
// threshold, the highlighted names, the sort and the fold default from the controls.
class RoadCardOptions
{
public:
    static constexpr char kKoniecDoby[] = "cbJazdaKKoniecD";
    static constexpr char kProg[] = "eAnomalieMinDyst";
    static constexpr char kSortuj[] = "cbWyrDaneRQSortCzynnosci";
    static constexpr char kRozwin[] = "cbWyrDaneRQRozwin";

    TRekOpcjeKartDrogowych Rekord;
    OptionForm Formularz;
    // The entries of the list "Wyróżniane dane RQ" and their checks (one each).
    QStringList WpisyRQ;
    std::vector<bool> ZaznaczoneRQ;

    RoadCardOptions();

    // The list's entries from the names of the server's event and information definitions:
    // sorted case-sensitively, equal neighbours once, none checked.
    void UstawWpisyRQ(QStringList nazwy);

    // The three files into the record and the controls: the defaults for a missing or short
    // record file; the highlighted names check their entries (ignoring case) after every check was
    // cleared, so a cancelled editing leaves none of its checks; the two boxes from the values
    // file (sorting on and unfolded rows off when absent).
    void WczytajOpcje();
    // The controls into the record, then the three files, each through a temporary file and a
    // rename. False when a file was not written: `blad` names it, its previous content stays, and
    // the others are written all the same.
    bool ZapiszOpcje(QString *blad = nullptr);

    // The controls into the current template (of the set IdOpcji::KartyDrogowe) and back: the
    // list's entries under their own texts, "Koniec doby" not kept. Reading changes only the
    // controls: a switch or text the template lacks reads as off or empty.
    void ZapiszDoSzablonu(OptionTemplates &szablony) const;
    void WczytajZSzablonu(const OptionTemplates &szablony);

    // --- what the computation takes
    std::vector<TParaInformacji> Pary(TRekOpcjeKartDrogowych::Grupa g) const;
    bool KoniecDoby() const { return Rekord.przelacznik(TRekOpcjeKartDrogowych::kKoniecDoby); }
    // The threshold field read as a whole number, 0 (no continuity check) when it is none.
    std::int32_t ProgKm() const;
    QStringList WyroznioneNazwy() const;
    bool SortujWgCzynnosci() const { return Formularz.przelacznik(QString::fromLatin1(kSortuj)); }
    bool DomyslnieRozwin() const { return Formularz.przelacznik(QString::fromLatin1(kRozwin)); }

private:
    void pokazRekord();
};

} // namespace velmo
