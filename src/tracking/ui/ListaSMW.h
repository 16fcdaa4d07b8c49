#pragma once

#include "tracking/ListaSMW.h"
#include "tracking/UkladKolumnSMW.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QImage>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>

namespace velmo::sledzenie {

// The rows of the vehicle list: one per display row, at least one; the columns are the shown
// kinds in their order. The cells carry no data of their own: the delegate asks the list logic.
class TModelListySMW : public QAbstractTableModel
{
    Q_OBJECT
public:
    TModelListySMW(TListaSMWLogika &lista, QObject *parent = nullptr);
    void UstawKolumny(const ukladsmw::Kolejnosc &k);
    const ukladsmw::Kolejnosc &Kolumny() const { return m_kolumny; }
    int Rodzaj(int kolumna) const { return ukladsmw::IdKolumny(m_kolumny, kolumna); }
    // After the order or the set of vehicles changed.
    void Odswiez();
    // Only the cells of one kind (the tick repaints the age column alone).
    void OdswiezRodzaj(int rodzaj);
    // The rows of these vehicles, as runs of neighbouring display rows.
    void OdswiezPojazdy(const std::vector<std::int32_t> &ids);
    TListaSMWLogika &Lista() const { return m_lista; }
    std::function<QString(const QString &)> Tekst; // the language texts of the captions

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    TListaSMWLogika &m_lista;
    ukladsmw::Kolejnosc m_kolumny{};
};

// The picture of an input icon: kind 10 from the input-icon list, else the icon manager's base.
QImage ObrazekIkonyWejscia(int zrodlo, std::int32_t numer);

// Paints a computed cell into its rectangle: the background, the icon strip and its pictures (a
// null picture draws a neutral mark), then the texts clipped to their boxes. The vehicle list and
// the parameter group view draw their cells with it.
void RysujKomorkeSMW(QPainter *painter, const QRect &r, const TKomorkaSMW &k,
                     const std::function<QImage(int zrodlo, std::int32_t numer)> &obrazek);

// Paints a cell from what the list logic computes for it.
class TDelegatListySMW : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    // The picture of an input icon (kind byte 10: the input-icon list, else the icon manager)
    // or of a driver time (source -1); a null image draws a neutral mark.
    std::function<QImage(int zrodlo, std::int32_t numer)> Obrazek;
    bool IkonyWidoczne = true;
};

// The header: a red gradient, the caption in white at 2, 3, the sort kind bold.
class TNaglowekSMW : public QHeaderView
{
    Q_OBJECT
public:
    TNaglowekSMW(TModelListySMW &model, QWidget *parent = nullptr);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    TModelListySMW &m_model;
};

// The list's grid: rows 34 pixels high, 50 when a column of the order needs more lines; a header
// double click sorts, a double click on a row or Enter follows its vehicle.
class TEkranSMW : public QTableView
{
    Q_OBJECT
public:
    TEkranSMW(TListaSMWLogika &lista, QWidget *parent = nullptr);
    TModelListySMW &Model() { return m_model; }
    TDelegatListySMW &Delegat() { return m_delegat; }
    void UstawKolumny(const ukladsmw::Kolejnosc &k, const ukladsmw::Szerokosci &szerokosci);
    void Odswiez();

Q_SIGNALS:
    void Sledzenie(std::int32_t id);
    // the text for status panel 1: an input icon's description, or empty
    void Podpowiedz(const QString &tekst);

protected:
    void keyReleaseEvent(QKeyEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    void sledz(int wiersz);

    TModelListySMW m_model;
    TDelegatListySMW m_delegat;
    TNaglowekSMW *m_naglowek;
    bool m_wRuchu = false;
};

} // namespace velmo::sledzenie
