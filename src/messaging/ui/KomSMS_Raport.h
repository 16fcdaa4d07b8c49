#pragma once

#include "messaging/KomSMS_Raport.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <vector>

class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TWprowadzDate;

// The report's lines for its grid, through the report's one cell function.
class TModelRaportuSMS : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TModelRaportuSMS(const std::vector<TRekWierszSMS> &wiersze, QObject *parent = nullptr)
        : QAbstractTableModel(parent)
        , m_wiersze(wiersze)
    {}
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_wiersze.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : 3;
    }
    QVariant data(const QModelIndex &index, int role) const override;
    void odswiez()
    {
        beginResetModel();
        endResetModel();
    }

private:
    const std::vector<TRekWierszSMS> &m_wiersze;
};

// "Raport komunikacji SMS": every SMS sent to and received from one number in a period, from the
// local SMS tables, with its PDF and CSV export. Opened modally by the SMS panel's "Raport".
class TOKomSMS_Raport : public QDialog
{
    Q_OBJECT
public:
    explicit TOKomSMS_Raport(QWidget *owner = nullptr);

    QLineEdit *eNrTel = nullptr;
    QToolButton *SpeedButton1 = nullptr; // "Wybierz kierowcę"
    QToolButton *SpeedButton2 = nullptr; // "Wybierz pojazd"
    TWprowadzDate *eOdD = nullptr;
    TWprowadzDate *eDoD = nullptr;
    QPushButton *bWyznacz = nullptr;
    QPushButton *BitBtn2 = nullptr; // "Eksport do PDF"
    QPushButton *BitBtn3 = nullptr; // "Eksport do Excel (CSV)"
    QTableView *Ekran = nullptr;

    std::vector<TRekWierszSMS> Wiersze;

    void bWyznaczClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void KomorkaRaportu(int kolumna, int wiersz, TKomorkaDruku &komorka) const;

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
};
