#pragma once

#include "messaging/KomSMS_MultiWys.h"

#include <QAbstractTableModel>
#include <QTimer>
#include <QWidget>

#include <functional>

class QDialog;
class QPushButton;
class QTableView;
class QToolButton;
class TOKomSMS_Panel;

// The recipients for their grid: number, name, "Wys" once queued.
class TModelOdbiorcowSMS : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TModelOdbiorcowSMS(const TKomSMS_MultiWysDane &dane, QObject *parent = nullptr)
        : QAbstractTableModel(parent)
        , m_dane(dane)
    {}
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_dane.Odbiorcy.size());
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
    void odswiezWiersz(int wiersz) { Q_EMIT dataChanged(index(wiersz, 0), index(wiersz, 2)); }

private:
    const TKomSMS_MultiWysDane &m_dane;
};

// "Grupowe wysłanie komunikatu": the SMS panel's message to a list of drivers and vehicles, one
// recipient every half second through the panel's "Wyślij". The panel makes it on first use and
// keeps it; closing only hides it, so the list stays.
class TOKomSMS_MultiWys : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kOdstep = 500; // ms between two recipients

    explicit TOKomSMS_MultiWys(TOKomSMS_Panel *panel);

    TKomSMS_MultiWysDane Dane;
    QTableView *Ekran = nullptr;
    QToolButton *SpeedButton1 = nullptr; // "Wybierz kierowcę"
    QToolButton *SpeedButton2 = nullptr; // "Wybierz pojazd"
    QPushButton *Button1 = nullptr;      // "Rozpocznij wysyłanie"
    QTimer Timer1;

    void SpeedButton1Click();
    void SpeedButton2Click();
    void Usuwybrane1Click();
    void Button1Click();
    void Timer1Timer();
    // After the list changed.
    void OdswiezListe();

    // Shows a picker modally (its exec by default); tests answer it instead.
    std::function<void(QDialog *okno)> PokazModalnie;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    TOKomSMS_Panel *m_panel;
    TModelOdbiorcowSMS *m_model = nullptr;
};
