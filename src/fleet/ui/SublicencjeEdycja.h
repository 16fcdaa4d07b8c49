#pragma once

#include "fleet/SublicencjeEdycjaLogika.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QTimer;
class TWprowadzCzas;
class TWprowadzDate;

// The vehicle grid of "Edycja sublicencji": "Pojazd" and "Wybr" (the drawn box).
class TSublModelPojazdow : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TSublModelPojazdow(TSublicencjeEdycjaLogika &logika, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    void Odswiez();
    void OdswiezZaznaczenia();

private:
    TSublicencjeEdycjaLogika &m_logika;
};

// "Wybór kategorii dostępnych obszarów": a sub-account's area categories. The caller fills the
// available ones and the chosen list before showing it; Wynik is 1 after "OK" or
// "Brak ograniczeń".
class TOKategorieDostepnychObszarow : public QDialog
{
    Q_OBJECT
public:
    explicit TOKategorieDostepnychObszarow(QWidget *parent = nullptr);

    QStringList Dostepne;
    QListWidget *lbWybrane = nullptr;
    QPushButton *Button1 = nullptr; // "Wybierz"
    QPushButton *bDodaj = nullptr;
    QPushButton *bOk = nullptr;
    QPushButton *Button4 = nullptr; // "Anuluj"
    QPushButton *Button5 = nullptr; // "Brak ograniczeń"
    int Wynik = 0;

    void UstawWybrane(const QStringList &kategorie);
    QStringList Wybrane() const;
    void DodajWybrana(const QString &kategoria); // once, compared ignoring case
    void UsunZaznaczone();
    void PozostawZaznaczone();

    // The pickers, replaced by tests: the categories picked out of those offered, the text typed
    // for "Dodaj" (none when cancelled).
    std::function<QStringList(const QStringList &oferowane)> wybierzKategorie;
    std::function<std::optional<QString>()> wprowadzKategorie;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Button1Click();
    void bDodajClick();
};

// "Edycja sublicencji": the customer's sub-accounts with their period, days back, description,
// vehicles, rights and area categories; "Zastosuj" sends every one changed since the list was
// loaded, the login change goes at once. A customer without sub-accounts sees it close by itself.
class TOSublicencjeEdycja : public QDialog
{
    Q_OBJECT
public:
    explicit TOSublicencjeEdycja(QWidget *parent = nullptr);
    ~TOSublicencjeEdycja() override;

    TSublicencjeEdycjaLogika Logika;

    QComboBox *cbLicencje = nullptr;
    TWprowadzDate *eOdD = nullptr;
    TWprowadzCzas *eOdT = nullptr;
    TWprowadzDate *eDoD = nullptr;
    TWprowadzCzas *eDoT = nullptr;
    QLineEdit *eMaxDniWstecz = nullptr;
    QLineEdit *eOpis = nullptr;
    QTableView *Ekran = nullptr;
    TSublModelPojazdow *Model = nullptr;
    QPushButton *Button1 = nullptr; // "Zmień login i hasło sublicencji"
    QPushButton *Button2 = nullptr; // "Zastosuj"
    QPushButton *Button3 = nullptr; // "Zamknij"
    QPushButton *Button4 = nullptr; // "Ustal dostępne funkcje"
    QPushButton *Button5 = nullptr; // "Zaznacz wszystko"
    QPushButton *Button6 = nullptr; // "Odznacz wszystko"
    QPushButton *Button7 = nullptr; // "Przydziel kategorie obszarów"
    QPushButton *BitBtn5 = nullptr; // "Pomoc"
    QTimer *Timer1 = nullptr;

    // The server and the dialogs, through ODostepXML and the program's windows by default;
    // tests replace them.
    std::function<bool(QByteArray &)> pobierzSublicencje;
    std::function<int(const QList<QByteArray> &)> zapiszSublicencje;
    std::function<int(std::int32_t, const QString &, const QString &)> zmienHasloSublicencji;
    std::function<std::optional<std::pair<QString, QString>>()> podajLoginIHaslo;
    std::function<QStringList()> kategorieLogowania; // the login's K3 list
    std::function<QStringList()> kategorieObszarow;  // K3 of the local areas
    // The category dialog before it is shown modally (tests answer it in place and return
    // false to skip the showing).
    std::function<bool(TOKategorieDostepnychObszarow &)> pokazKategorie;
    std::function<std::optional<std::array<std::int32_t, 4>>(const std::array<std::int32_t, 4> &)>
            ustalPrawa;

    void PobierzSublicencje();
    void PokazBiezaca();
    void PrzejmijZmiany();
    void Zmieniono();

    void cbLicencjeClick(int indeks);
    void EkranDblClick(int wiersz);
    void Button1Click();
    void Button2Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_pokazywanie = false; // filling the controls: their events are no edits
};

namespace velmo {
// The factory of the command "Edycja sublicencji".
void registerSubAccountsWindow();
} // namespace velmo
