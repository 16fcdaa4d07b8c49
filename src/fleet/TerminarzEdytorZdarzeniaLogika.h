#pragma once

#include "core/DateTime.h"
#include "fleet/TerminarzPojazduLogika.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The rules of "Edycja zdarzenia" apart from its form: the two validations, the drop-down lists
// kept in files, and the bits of ModificationFlag that a change of a stored series sets.
namespace velmo::terminarz {

// A whole-number edit: valid when empty or when the whole text reads as an integer.
bool CzyLiczbaCalkowita(const QString &tekst);
// The cost: valid when empty or when, the first "," read as ".", the whole text reads as a
// decimal number (an exponent is allowed).
bool CzyKoszt(const QString &tekst);
QString TekstNieCalkowita(const QString &tekst); // text + " nie jest liczbą całkowitą"
QString TekstNieLiczba(const QString &tekst);    // text + " nie jest liczbą"
// The value of a whole-number edit: `LiczbaPola` of the schedule window's logic.

// One drop-down's earlier entries, a text file in the program folder, one entry per line.
class TListaPodpowiedzi
{
public:
    explicit TListaPodpowiedzi(const QString &plik = QString())
        : m_plik(plik)
    {}
    // Loads the entries when the file exists; false when it exists and cannot be read.
    bool Wczytaj();
    // Appends a value that is not yet among the entries (case ignored) and writes the file
    // (crash-safe). False only when the writing failed; an empty value does nothing.
    bool Dodaj(const QString &wartosc);
    const QStringList &Pozycje() const { return m_pozycje; }
    const QString &Plik() const { return m_plik; }

private:
    QString m_plik;
    QStringList m_pozycje;
};

// The file names of the three lists.
QString PlikTematow();
QString PlikTelefonow();
QString PlikEmaili();

// The recurrence values of the event as loaded, against which the editor's changes compare.
struct TZaladowanaSeria
{
    std::int32_t Ilosc = 1;
    std::int32_t Interval_lkm = 0;
    std::int32_t Interval_mh = 0;
    std::int32_t FinishLkm = 0;
    std::int32_t FinishMh = 0;
    TDateTime GroupEndTime = 0;
};

// The flag after a change of the end date: 1 earlier, 2 later, both cleared when equal.
std::int32_t FlagaKonca(std::int32_t flaga, TDateTime koniec, const TZaladowanaSeria &z);
// After a change of a step (count, km, engine hours): 4 when it differs from the stored value.
std::int32_t FlagaKroku(std::int32_t flaga, std::int32_t wartosc, std::int32_t zapisana);
// After a change of FinishLkm (lower 32, higher 128) or FinishMh (lower 16, higher 64).
std::int32_t FlagaFinishLkm(std::int32_t flaga, std::int32_t wartosc, const TZaladowanaSeria &z);
std::int32_t FlagaFinishMh(std::int32_t flaga, std::int32_t wartosc, const TZaladowanaSeria &z);

} // namespace velmo::terminarz
