#pragma once

#include "messaging/RQ1EdInterp.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QPushButton;
class QTableView;

// The keywords of one information, one row each.
class TModelWyroznienRQ1 : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TModelWyroznienRQ1(const std::vector<TRekWyroznienieRQ1> &lista,
                                QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    void Przelicz();

private:
    const std::vector<TRekWyroznienieRQ1> &m_lista;
};

// Each keyword drawn as the live view shows it: its background (darker when selected), its text
// colour, bold and upper case by its flags.
class TRysowanieWyroznienRQ1 : public QStyledItemDelegate
{
    Q_OBJECT
public:
    TRysowanieWyroznienRQ1(const std::vector<TRekWyroznienieRQ1> &lista, QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const std::vector<TRekWyroznienieRQ1> &m_lista;
};

// A colour swatch: the colour framed in black; a click asks for another.
class TProbkaKoloruRQ1 : public QWidget
{
    Q_OBJECT
public:
    explicit TProbkaKoloruRQ1(QWidget *parent = nullptr);
    void UstawKolor(velmo::TColor kolor);
    velmo::TColor Kolor() const { return m_kolor; }
    QSize sizeHint() const override { return {44, 22}; }

Q_SIGNALS:
    void klikniecie();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    velmo::TColor m_kolor = 0;
};

// "Edycja wyróżnień dla informacji: ": the keywords the live view highlights for an information,
// edited on a copy that the caller takes back when the dialog closes with "OK" (Wynik 1).
class TORQ1EdInterp_EdAlarms : public QDialog
{
    Q_OBJECT
public:
    TORQ1EdInterp_EdAlarms(const QString &nazwaInformacji,
                           std::vector<TRekWyroznienieRQ1> wyroznienia, QWidget *parent = nullptr);
    ~TORQ1EdInterp_EdAlarms() override;

    std::vector<TRekWyroznienieRQ1> Wyroznienia;
    int Wybrane = -1;
    int Wynik = 0;
    // The colour dialog; tests answer it.
    std::function<std::optional<velmo::TColor>(QWidget *, velmo::TColor)> WybierzKolor;

    QTableView *Ekran = nullptr;
    TModelWyroznienRQ1 *Model = nullptr;
    TProbkaKoloruRQ1 *pKolorNapisu = nullptr;
    TProbkaKoloruRQ1 *pKolorTla = nullptr;
    QCheckBox *cbMigajacy = nullptr;
    QCheckBox *cbPogrubiony = nullptr;
    QCheckBox *cbDuze = nullptr;
    QCheckBox *cbSygnal = nullptr;
    QPushButton *bDodaj = nullptr;
    QPushButton *bUsun = nullptr;
    QPushButton *bAnuluj = nullptr;
    QPushButton *bOK = nullptr;

    void Dodaj();
    void Usun();
    // Stores the boxes into the highlight selected so far, then shows the given one (-1: none).
    void Wybierz(int wiersz);
    void ZmienKolorNapisu();
    void ZmienKolorTla();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pokazWybrane();
    void zapiszFlagi();
    std::uint32_t flagiPol() const;
    bool m_pokazywanie = false;
};
