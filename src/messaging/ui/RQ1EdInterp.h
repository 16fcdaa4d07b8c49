#pragma once

#include "messaging/RQ1EdInterp.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QHeaderView>
#include <QStyledItemDelegate>

#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTableView;

// The list of informations: one column, one row per information, no header.
class TModelInformacjiRQ1 : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TModelInformacjiRQ1(const TInterpretacjaRQ1 &dane, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    void Przelicz(); // after the list changed
    void ZmienionyWiersz(int wiersz);

private:
    const TInterpretacjaRQ1 &m_dane;
};

// The actions of one information: "ID", "Typ", "Opis", "Kod XML".
class TModelAkcjiRQ1 : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Kolumna { kID, kTyp, kOpis, kKodXML, kKolumn };
    explicit TModelAkcjiRQ1(const TInterpretacjaRQ1 &dane, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    // The information shown (-1: none); its actions are read as they stand.
    void Pokaz(int informacja);
    void Przelicz();

private:
    const TRekInformacjaRQ1 *info() const;
    const TInterpretacjaRQ1 &m_dane;
    int m_informacja = -1;
};

// The painting of both grids: the informations on their green gradient, the actions on yellow.
class TRysowanieInterpRQ1 : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum Rodzaj { kInformacje, kAkcje };
    TRysowanieInterpRQ1(Rodzaj rodzaj, QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    Rodzaj m_rodzaj;
};

// The action grid's header: the red gradient with white text of the terminal editors.
class TNaglowekInterpRQ1 : public QHeaderView
{
    Q_OBJECT
public:
    explicit TNaglowekInterpRQ1(QWidget *parent = nullptr);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int section) const override;
};

// "Ustal typ": the action's type, "Tekst" or "Int".
class TORQ1EdInterp_SetTyp : public QDialog
{
    Q_OBJECT
public:
    explicit TORQ1EdInterp_SetTyp(QWidget *parent = nullptr);
    QComboBox *cbTyp = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;
};

// "Edycja interpretacji menu": the informations of the menu open in the menu editor, kept in an
// interpretation file. The menu editor hands over the menu's field numbers and shows it modally.
class TORQ1EdInterp : public QDialog
{
    Q_OBJECT
public:
    explicit TORQ1EdInterp(QWidget *parent = nullptr);
    ~TORQ1EdInterp() override;

    // The menu's field numbers (ascending, distinct), as the menu editor gives them.
    void UstawPolaMenu(std::vector<std::uint16_t> pola);

    TInterpretacjaRQ1 Dane;
    std::vector<std::uint16_t> PolaMenu;
    int Wybrana = -1; // the selected information, -1 for none

    QTableView *eInfo = nullptr;
    QTableView *eAkcje = nullptr;
    TModelInformacjiRQ1 *ModelInfo = nullptr;
    TModelAkcjiRQ1 *ModelAkcji = nullptr;
    QPushButton *bDodajInfo = nullptr;
    QLineEdit *eNazwa = nullptr;
    QCheckBox *cbKomplet = nullptr;
    QLineEdit *eCzas = nullptr;
    QListWidget *clWykorzystanie = nullptr;
    QPushButton *bDodajAkcje = nullptr;
    QPushButton *bUsunAkcje = nullptr;
    QPushButton *bUsunInfo = nullptr;
    QPushButton *bZapisz = nullptr;
    QPushButton *bOdczytaj = nullptr;
    QPushButton *bZastosuj = nullptr;
    QPushButton *bZamknij = nullptr;
    QMenu *PopupInfo = nullptr;
    QMenu *PopupAkcje = nullptr;

    // The commands, as the buttons, the popups and the double clicks run them.
    void DodajInformacje();
    void UsunInformacje();
    void DodajAkcje();
    void UsunAkcje();
    void UstalTyp();
    void EdytujOpis();
    void EdytujKodXML();
    void EdytujWyroznienia();
    void Zapisz();
    void Zastosuj();
    void Odczytaj();
    // Selects an information (the form stored first); -1 clears the form.
    void WybierzInformacje(int wiersz);
    // The form's values into the selected information.
    void FormaDoInformacji();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void informacjaDoFormy();
    void zmianaAkcji();
    int wybranaAkcja() const;
    TRekInformacjaRQ1 *wybrana();
    void poDwuklikuAkcji(const QModelIndex &index);
    bool zapiszDoPliku();
    bool m_wybieranie = false;
};
