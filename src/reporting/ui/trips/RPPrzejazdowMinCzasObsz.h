#pragma once

#include "reporting/trips/RPPrzejazdowMinCzasObsz.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;
class QTableView;

// "Obszary - czasy przebywania": the minimum stay of every prepared area of the older trips
// report, typed as hours and minutes in the grid's second column or given to all areas at once.
// The values live in the areas' `Typ1`; "OK" also writes them to the file.
class TORPPrzejazdowMinCzasObsz : public QDialog
{
    Q_OBJECT
public:
    // The dialog works on the caller's areas, which must outlive it.
    explicit TORPPrzejazdowMinCzasObsz(RPPrzejazdowMinCzasObsz::Obszary &obszary,
                                       QWidget *parent = nullptr);
    ~TORPPrzejazdowMinCzasObsz() override;

    // The file applied to the areas, the dialog shown modally (`pokaz` replaces the modal run in
    // tests). True when closed with "OK", which has written the file.
    static bool Edytuj(RPPrzejazdowMinCzasObsz::Obszary &obszary, QWidget *rodzic,
                       const std::function<void(TORPPrzejazdowMinCzasObsz &)> &pokaz = {});

    void Wczytaj() { RPPrzejazdowMinCzasObsz::Wczytaj(m_obszary, Plik); }
    void Zapisz() { RPPrzejazdowMinCzasObsz::Zapisz(m_obszary, Plik); }
    // The button beside "Dla wszystkich:": the edit's time into every area (-1 when unreadable).
    void bDlaWszystkichClick();
    void bOKClick();

    int Zaakceptowano = 0;
    QString Plik; // empty: the program folder's file

    QTableView *Ekran = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *bDlaWszystkich = nullptr, *bOK = nullptr, *bAnuluj = nullptr;

private:
    class Model;
    RPPrzejazdowMinCzasObsz::Obszary &m_obszary;
    Model *m_model;
};
