#pragma once

#include "reporting/output/OptionRecord.h"

#include <QString>

#include <array>
#include <cstdint>

// The style classes of the engine-speed style report: three thresholds and four class names,
// kept in "KonfR3.bic" beside the program (exactly one 112-byte record). Class 1 is the highest
// share of high engine speeds, class 4 the highest share of low ones.
class TRekKonfR3 : public velmo::OptionRecord<112>
{
public:
    static constexpr int kProg1 = 0, kProg2 = 88, kProgNiski = 92, kZarezerwowane = 96;
    static constexpr int kNazwa = 20; // characters of a class name
    // The name fields in the file's order of classes 1, 2, 3, 4 (class 3 at 46, class 4 at 67).
    static constexpr int OffsetNazwy(int klasa) { return 4 + (klasa - 1) * (kNazwa + 1); }

    std::int32_t Prog1() const { return liczba(kProg1); }
    std::int32_t Prog2() const { return liczba(kProg2); }
    std::int32_t ProgNiski() const { return liczba(kProgNiski); }
    void UstawProg1(std::int32_t v) { ustawLiczbe(kProg1, v); }
    void UstawProg2(std::int32_t v) { ustawLiczbe(kProg2, v); }
    void UstawProgNiski(std::int32_t v) { ustawLiczbe(kProgNiski, v); }
    // Class 1..4; the name cut to 20 characters of code page 1250.
    QString Nazwa(int klasa) const;
    void UstawNazwe(int klasa, const QString &nazwa);
};

namespace KonfiguracjaAnalizyObr {

inline constexpr char kPlik[] = "KonfR3.bic";
// The language keys of the default names of classes 1..4: class 3 takes "op1st4" and class 4
// "op1st3" (the stored order of the names and the keys cross).
inline constexpr std::array<const char *, 4> kKluczeNazw = {"op1st1", "op1st2", "op1st4", "op1st3"};
// The edits of the dialog: thresholds, then the names of classes 1..4.
inline constexpr char kEdycjaProg1[] = "eWar1", kEdycjaProg2[] = "eWar2",
                      kEdycjaProgNiski[] = "eWar3";
inline constexpr std::array<const char *, 4> kEdycjeNazw = {"eWar1S", "eWar2S", "eWar3S", "eWar4S"};
// What a threshold text that is no whole number gives.
inline constexpr std::int32_t kZastepczyProg1 = 33, kZastepczyProg2 = 10, kZastepczyProgNiski = 33;

struct TKlasa
{
    QString Nazwa;
    int Klasa = 0;
};

} // namespace KonfiguracjaAnalizyObr

// The configuration that the dialog "Opcje raportu stylu jazdy" edits and the analysis reads.
class KonfiguracjaStyluObr
{
public:
    TRekKonfR3 Rekord;
    // The default names of classes 1..4, from the report's language texts.
    std::array<QString, 4> NazwyDomyslne;

    // The thresholds 35, 15 and 35, the default names, the reserved bytes 0.
    void UstawDomyslne();
    // The defaults, then the record of the file; the defaults again when the file is missing,
    // unreadable or shorter than a record.
    void Wczytaj();
    // The record into the file through a temporary name: false when it failed (the previous file
    // stays; the failure is logged and `blad` says why).
    bool Zapisz(QString *blad = nullptr) const;

    // The style of a pair of shares in percent of the non-idle samples: class 1 from its high
    // threshold, else class 2 from its own, else class 4 below the low threshold, else class 3.
    KonfiguracjaAnalizyObr::TKlasa Klasyfikuj(double niski, double wysoki) const;

    // The record into the edits (thresholds in decimal, names as texts) and back (names cut to
    // 20 characters, a threshold that is no whole number 33, 10 and 33).
    void Pokaz(velmo::OptionForm &f) const;
    void Pobierz(const velmo::OptionForm &f);

    static QString Sciezka();
};
