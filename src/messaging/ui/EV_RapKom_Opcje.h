#pragma once

#include "messaging/EV_RaportKomunikacji.h"

#include <QDialog>

#include <array>

class QPushButton;
class QRadioButton;

// "Opcje raportu komunikacji": what the communication report's message table shows, kept in
// ev_rap_kom.bic. Creating the dialog reads the file (and writes it when it is missing); "OK"
// takes the choice and writes it, "Anuluj" puts the kept choice back.
class TOEV_RapKomunikacji_Opcje : public QDialog
{
    Q_OBJECT
public:
    explicit TOEV_RapKomunikacji_Opcje(QWidget *parent = nullptr);

    // The kept choice: 0 all, 1 messages only, 2 statuses only.
    int Wyswietlaj() const { return m_opcje.Wyswietlaj; }

    std::array<QRadioButton *, 3> rgWyswietlaj{};
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;

    void bOKClick();
    void bAnulujClick();

private:
    void pokaz();
    TOpcjeRaportuKomunikacji m_opcje;
};
