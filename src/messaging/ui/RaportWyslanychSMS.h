#pragma once

#include "messaging/RaportWyslanychSMS.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;
class QTableView;
class TWprowadzDate;

// The commands of the relay's log for the grid: the short date, the vehicle, the text.
class TModelWyslanychSMS : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TModelWyslanychSMS(const std::vector<TRekWyslanySMS> &wiersze,
                                QObject *parent = nullptr)
        : QAbstractTableModel(parent)
        , m_wiersze(wiersze)
    {}
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : 3;
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    void odswiez()
    {
        beginResetModel();
        endResetModel();
    }

private:
    const std::vector<TRekWyslanySMS> &m_wiersze;
};

// "Raport wysłanych SMS": counts and lists the SMS commands the device relay sent in a period,
// read from its log. Opened modally by the main window's command.
class TORaportWyslanychSMS : public QDialog
{
    Q_OBJECT
public:
    explicit TORaportWyslanychSMS(QWidget *owner = nullptr);

    TWprowadzDate *eOdD = nullptr;
    TWprowadzDate *eDoD = nullptr;
    QPushButton *Button1 = nullptr; // "Wyznacz"
    QLabel *lSMS = nullptr;
    QTableView *Ekran = nullptr;
    std::vector<TRekWyslanySMS> Wiersze;
    QString PlikLogu; // the relay's log by default

    void Button1Click();

protected:
    void resizeEvent(QResizeEvent *e) override;
};
