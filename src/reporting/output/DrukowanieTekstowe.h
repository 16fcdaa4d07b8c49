#pragma once

#include "core/StartupSequence.h"
#include "core/TColor.h"
#include "reporting/output/KomorkaDruku.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TODrukara;

// One row of a table printed as text: its colours and its cells' texts, one per column.
struct TRekWierszDruku
{
    velmo::TColor Tlo = velmo::kKolorBialy;
    velmo::TColor Kolor = velmo::kKolorCzarny;
    QStringList Komorki;
};

// Direct printing of a report table as a ruled text table (created at start): a title, the
// period line, a heading row of up to three lines and one line per data row, the columns split
// into groups that fit the page width and the heading repeated on every page. Row 0 holds the
// headings, rows 1.. the data, as the report shows them.
class TODrukowanieTekstowe : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    static constexpr int kMaksKolumn = 101;

    explicit TODrukowanieTekstowe(QObject *parent = nullptr);
    ~TODrukowanieTekstowe() override;

    // Frees every row.
    void Wyczysc();
    // Takes the row over.
    void DodajWiersz(std::unique_ptr<TRekWierszDruku> wiersz);
    void DodajWiersz(const QStringList &komorki);
    // Clears the table and takes `wiersze` rows of `kolumny` texts from a report's cell function
    // (row 0 the headings), in white with black text.
    void WypelnijZKomorek(int wiersze, int kolumny, const TFunkcjaKomorki &komorka);
    // Unless `bezDialogu`, asks for the printer (false when cancelled); then begins the document.
    // False also when the document cannot be begun.
    bool Rozpocznij(bool bezDialogu);
    // Prints the table (nothing with fewer than two rows) and ends the document.
    void Drukuj();

    // The page layer it prints through: the program's one (ODrukara) unless another is given.
    void UstawDrukarke(TODrukara *drukara) { m_drukara = drukara; }

    QString Tytul;
    QString OkresOd, OkresDo; // 20 characters each
    bool WKolorze = false;

    std::int32_t LiczbaKolumn = 0;
    std::array<std::int32_t, kMaksKolumn> Szerokosci{};
    std::int32_t S = 0;
    const std::vector<std::unique_ptr<TRekWierszDruku>> &Wiersze() const { return m_wiersze; }

private:
    TODrukara *drukara() const;
    void naglowekGrupy(int pierwsza, int ostatnia, int x0, bool zNr, int szerNr);
    void ramkaNaglowka(int lewa, int prawa, int gora, bool lewaGruba, bool prawaGruba);
    void ramkaDanych(int lewa, int prawa, int gora, bool lewaGruba, bool prawaGruba,
                     bool dolnaGruba);

    std::vector<std::unique_ptr<TRekWierszDruku>> m_wiersze;
    TODrukara *m_drukara = nullptr;
};

extern TODrukowanieTekstowe *ODrukowanieTekstowe;
