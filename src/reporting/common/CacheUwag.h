#pragma once

#include "core/DateTime.h"
#include "core/ListaIndeks.h"
#include "core/StartupSequence.h"
#include "core/TColor.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>

// One note on a report row: its key (report kind, item id, time, sub-key), its text and colours.
struct TRekUwaga
{
    static constexpr int kDlugoscTekstu = 120;

    std::int32_t Rodzaj = 0;     // the report kind
    std::int32_t IdElementu = 0; // the report's subject (vehicle, dispenser, area)
    TDateTime Czas = 0;          // the row's time, whole seconds
    std::int32_t PodKlucz = 0;   // tells rows of the same time apart
    QString Tekst;               // up to 120 characters, never ';'
    velmo::TColor KolorNapisu = 0;
    velmo::TColor KolorTla = 0;
};

// The notes that users attach to report rows, kept for the whole run and in "Uwagi/dane.txt" of
// the program folder (code page 1250, CR LF, one note per line in key order, fields separated by
// ";": kind, item id, "yyyy-mm-dd", "hh:mm:ss", text, text colour, background colour, sub-key).
//
// The file keeps a time to the whole second, so the key does too: every time given to the module
// is rounded to the nearest second, for new notes as for lookups. A note on a row whose time has a
// fraction of a second is then found again after a restart, and the file's form is unchanged.
//
// One pre-created instance, OCacheUwag. Saving a note rewrites the file at once; a removal is
// written when the module ends (or by the next save).
class TOCacheUwag : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TOCacheUwag(QObject *parent = nullptr);
    ~TOCacheUwag() override;

    static QString SciezkaPliku();
    // The time as the key holds it: rounded to the nearest whole second (values outside the range
    // that the file can hold, below 1.156e-5 or above 999999, stay as they are).
    static TDateTime CzasKlucza(TDateTime czas);

    struct Wynik
    {
        QString tekst;
        velmo::TColor kolorNapisu = 0;
        velmo::TColor kolorTla = 0;
    };
    // The note of the key; an empty text and both colours 0 when there is none.
    Wynik PobierzUwage(std::int32_t rodzaj, std::int32_t id, TDateTime czas,
                       std::int32_t podKlucz) const;
    // Every ";" of the text becomes a blank and the text is cut to 120 characters; the note of
    // the key takes the text and colours, or a new one is added; then the file is rewritten.
    // False when the file could not be written (the note stays in memory).
    bool ZapiszUwage(std::int32_t rodzaj, std::int32_t id, TDateTime czas, std::int32_t podKlucz,
                     const QString &tekst, velmo::TColor kolorNapisu, velmo::TColor kolorTla);
    // Removes the first note of the key (in list order); true when there was one. The file is
    // rewritten when the module ends.
    bool UsunUwage(std::int32_t rodzaj, std::int32_t id, TDateTime czas, std::int32_t podKlucz);
    // The texts of all notes of the kind, sorted without regard to case, each exact text once.
    void TekstyUwag(std::int32_t rodzaj, QStringList &lista) const;

    // Frees every note, then reads the file when it exists (malformed lines are skipped); false
    // when it is there but could not be read.
    bool Wczytaj();
    // Rewrites the file in key order through a temporary name; false when it was not written.
    // While the file that is there could not be read, it is never written over (that would lose
    // every note it holds): saving then fails until a load succeeds.
    bool Zapisz();
    void Wyczysc();

    int Liczba() const { return m_uwagi.liczba(); }
    bool Zmienione() const { return m_zmienione; }
    bool BladOdczytu() const { return m_bladOdczytu; }
    // One line of the file as a note; false for a line that is skipped.
    static bool CzytajLinie(const QByteArray &line, TRekUwaga &uwaga);
    static QByteArray LiniaUwagi(const TRekUwaga &uwaga);

private:
    const TRekUwaga *znajdz(std::int32_t rodzaj, std::int32_t id, TDateTime czas,
                            std::int32_t podKlucz) const;
    void budujIndeks();

    TRekListaIndeks<TRekUwaga> m_uwagi;
    bool m_zmienione = false;
    bool m_bladOdczytu = false;
};

extern TOCacheUwag *OCacheUwag;
