#pragma once

#include "core/TColor.h"
#include "reporting/output/ColumnOrder.h"
#include "reporting/output/KomorkaDruku.h"
#include "tables/BXML_EwidencjaKodow.h"

#include <QDialog>
#include <QHeaderView>
#include <QTableView>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace velmo::grid {
class TModelFunkcjiKomorek;
}

// The grid of the code register and of the RFID report: a cell-function grid whose header is
// the reports' red gradient with the first sort column underlined, data rows painted from the
// function with the selected row at 85 % of its colour, columns movable by dragging.
namespace velmo::kody {

// Header and data colours of both grids.
inline constexpr TColor kGoraNaglowka = kolorRGB(199, 0, 66);
inline constexpr TColor kTloNaglowka = kolorRGB(242, 0, 71);
inline constexpr TColor kTloWiersza = kolorRGB(255, 251, 240);
inline constexpr int kRozmiarCzcionki = 10;

// The cell of a header (white, size 10, on the header colour) and of a data row.
void KomorkaNaglowka(const QString &tekst, TKomorkaDruku &k);
void KomorkaWiersza(const QString &tekst, TKomorkaDruku &k);

class TNaglowekKodow : public QHeaderView
{
    Q_OBJECT
public:
    explicit TNaglowekKodow(QWidget *parent = nullptr);
    // The section whose heading is underlined, -1 none.
    void UstawPodkreslona(int sekcja);
    int Podkreslona() const { return m_podkreslona; }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    int m_podkreslona = -1;
};

class TSiatkaKodow : public QTableView
{
    Q_OBJECT
public:
    explicit TSiatkaKodow(QWidget *parent = nullptr);
    grid::TModelFunkcjiKomorek *Model() const { return m_model; }
    TNaglowekKodow *Naglowek() const { return m_naglowek; }
    // The data row (from 1) of the current cell, 0 for none.
    int BiezacyWiersz() const;
    // The widths of the shown columns fitted to their texts, the column `rozciagana` (-1 none)
    // stretched over the room the others leave; applied and returned by position.
    std::vector<int> DopasujKolumny(int rozciagana);

Q_SIGNALS:
    // A double click on the header (`kolumna` a position) or on a data row (from 1).
    void naglowekDwuklik(int kolumna);
    void wierszDwuklik(int wiersz, int kolumna);
    // A column dragged from position z to position na (the view's own move taken back).
    void kolumnaPrzesunieta(int z, int na);

private:
    grid::TModelFunkcjiKomorek *m_model;
    TNaglowekKodow *m_naglowek;
};

// The column order of the register grid, "ewidencjakodowkolejkol.cfg", 9 kinds.
ColumnOrderSpec SpecyfikacjaKolejnosciEwidencji();

} // namespace velmo::kody

// "Ewidencja": one code of the register with what it stands for; also used by the RFID report to
// register a code not yet in the register.
class TOEwidencjaKodowEdit : public QDialog
{
    Q_OBJECT
public:
    explicit TOEwidencjaKodowEdit(QWidget *parent = nullptr);

    // The drop-downs offer the register's values, each field its own: sorted, each distinct
    // value once, empty ones left out.
    void WypelnijListy(const TOBXML_EwidencjaKodow &tabela);
    // The controls from a record, and a record's texts from the controls (as typed).
    void Ustaw(const TRekBXML_EwidencjaKodow &r);
    void Pobierz(TRekBXML_EwidencjaKodow &r) const;
    bool Wynik() const { return m_wynik; }

    QLineEdit *eKod, *eNr, *eUwagi;
    QComboBox *eMiasto, *eUlica, *eKlient, *eKat1, *eKat2, *eKat3, *eKat4;
    QPushButton *bOK, *bAnuluj;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_wynik = false;
};

// "Ewidencja kodów": the register window over its own copy of the register. Every change reloads
// the register from its file first and saves it at once, so that a code registered from the RFID
// report meanwhile is kept.
class TOEwidencjaKodow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 35;
    static constexpr int kKolumny = 9;
    static constexpr int kUwagi = 8;

    explicit TOEwidencjaKodow(QWidget *parent = nullptr);
    ~TOEwidencjaKodow() override;

    TOBXML_EwidencjaKodow &Tabela() { return *m_tabela; }
    const std::vector<TRekBXML_EwidencjaKodow *> &Lista() const { return m_lista; }
    velmo::ColumnOrder &Kolejnosc() { return m_kolejnosc; }
    velmo::kody::TSiatkaKodow *Siatka() const { return m_siatka; }
    const int *KolumnySortowania() const { return m_sort; }
    bool Malejaco() const { return m_malejaco; }

    // The header text of a kind, and the cell of a grid position and row (0 the header).
    static QString Naglowek(int rodzaj);
    static QString TekstKomorki(const TRekBXML_EwidencjaKodow &r, int rodzaj);
    void PodajTekst(int kolumna, int wiersz, TKomorkaDruku &k) const;

    void OdswiezListe();
    void SortujListe();
    void NaglowekDblClick(int kolumna);
    void PrzesunKolumne(int z, int na);
    void bDodajClick();
    void Zmien(int wiersz); // a data row from 1
    void bUsunClick();

    // Replaceable for tests: showing the dialog modally (answers whether it closed with "OK").
    std::function<bool(TOEwidencjaKodowEdit &)> PokazDialog;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void odswiezSiatke();
    void przeladuj();
    int pozycjaRekordu(std::int32_t xid, const QString &kod) const;

    std::unique_ptr<TOBXML_EwidencjaKodow> m_tabela;
    std::vector<TRekBXML_EwidencjaKodow *> m_lista;
    int m_sort[3] = {0, 1, 2};
    bool m_malejaco = false;
    velmo::ColumnOrder m_kolejnosc;
    velmo::kody::TSiatkaKodow *m_siatka = nullptr;
    QPushButton *m_dodaj = nullptr, *m_usun = nullptr, *m_zamknij = nullptr;
};

namespace velmo {
// The factory of the command "Baza kodów RFID" (TOEwidencjaKodow): made on first use, kept.
void registerCodeRegisterWindow();
} // namespace velmo

extern TOEwidencjaKodow *OEwidencjaKodow;
