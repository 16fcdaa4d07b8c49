#pragma once

#include "reporting/roadcards/EV_KartyDrogowe_Obliczenia.h"
#include "reporting/roadcards/EV_KartyDrogowe_Szczegoly.h"

#include <QWidget>

#include <functional>
#include <memory>

class QDialog;
class QTableView;
class QToolButton;

// The page "Szczegóły karty" of the road-card window: the previous and next buttons over the
// left table (the card, its drivers with distance and time, the chosen parameters, the
// refuellings) and the right table (the communicator informations counted by name, then one by
// one), their parameter chooser and their printing.
class TStronaSzczegolowKarty : public QWidget
{
    Q_OBJECT

public:
    explicit TStronaSzczegolowKarty(QWidget *parent = nullptr);
    ~TStronaSzczegolowKarty() override;

    // Builds both tables and the card caption for a card row and shows them (the counter of the
    // odometer source of the report's operation-report options; names and places from `z`).
    // A row that is not a card leaves the page unchanged.
    void PokazKarte(const EV_KartyDrogowe::TRekEkran &karta, const TRekOpcjeROgol &opcje,
                    const EV_KartyDrogowe::TZrodla &z);
    // The card shown (nullptr before the first) and its caption for the direct print.
    const EV_KartyDrogowe::TRekEkran *Karta() const;
    QString Tytul() const;
    // Forgets the card (the rows it points to are being freed).
    void Wyczysc();

    // "Wybierz wyświetlane kolumny" on this page: the parameter chooser shown modally, then the
    // card built again.
    void WybierzParametry();
    // "Eksport do PDF" (a save dialog, nothing without a name) and "Wydruk bezpośredni"
    // ("wydruk.pdf" in the program folder, no dialog); both open the written file. False when
    // nothing was written; a failure is told.
    bool EksportPDF();
    bool WydrukBezposredni();
    // The printed page written to a file (tests, the two commands above).
    bool ZapiszPDF(const QString &plik, bool bezposredni, QString *blad = nullptr);

    // The two tables as built for the card shown.
    const EV_KartyDrogowe::TSzczegolyKarty &Tabele() const;

    // The controls (EkranSzczeg the left grid, EkranSzczegRQ the right one, SpeedButton1 and 2
    // previous and next).
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QTableView *EkranSzczeg = nullptr;
    QTableView *EkranSzczegRQ = nullptr;
    // Shows the parameter chooser modally (tests answer it in place).
    std::function<int(QDialog &)> PokazDialog;

Q_SIGNALS:
    void poprzednia(); // SpeedButton1Click: the list's current row up by one
    void nastepna();   // SpeedButton2Click: down by one

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    struct Dane;
    std::unique_ptr<Dane> d;
};
