#pragma once
// "Wejścia wirtualne": the virtual inputs of one vehicle, the names of the three kinds, the copy
// to other vehicles, the export and the import; its dialogs "Wprowadź dane wejścia wirtualnego",
// "Starsze opisy wejścia" and "Wprowadź datę". Opened by the vehicle editor with the vehicle's SN.

#include "core/DateTime.h"
#include "fleet/WejsciaWirtualneLogika.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QToolButton;
class TWprowadzDate;

// "Wprowadź dane wejścia wirtualnego": the name (40) and the kind (index 0..2 for 65131..65133).
class TODodajWeWirt : public QDialog
{
    Q_OBJECT
public:
    explicit TODodajWeWirt(QWidget *parent = nullptr);
    QLineEdit *eNazwa = nullptr;
    QComboBox *cbRodzaj = nullptr;
    QPushButton *bOK = nullptr;
    bool OK = false;

    void Ustaw(const QString &nazwa, std::int32_t rodzaj);
    QString Nazwa() const;
    std::int32_t Rodzaj() const;
};

// "Wprowadź datę": one date field and "Dalej ->".
class TOWprowadzDate : public QDialog
{
    Q_OBJECT
public:
    explicit TOWprowadzDate(QWidget *parent = nullptr);
    TWprowadzDate *Data = nullptr;
    QPushButton *bDalej = nullptr;
};

// "Starsze opisy wejścia": the four older-name slots of one record, edited in place.
class TOWejsciaWirtualne_StarszeNazwy : public QDialog
{
    Q_OBJECT
public:
    TOWejsciaWirtualne_StarszeNazwy(TRekBXML_WejscieWirtualne &rekord, QWidget *parent = nullptr);
    QTableWidget *Ekran = nullptr;
    QPushButton *bDodaj = nullptr;
    QPushButton *bZamknij = nullptr;
    bool Zmieniono = false;

    // Replaceable for tests: the full-archive question, the row-removal question and the date.
    std::function<bool(const QString &)> potwierdz;
    std::function<TDateTime(TDateTime preset)> podajDate;
    std::function<TDateTime()> dzis;

    void DodajClick();
    void UsunWiersz(int wiersz);
    void ZmienDate(int wiersz);
    void Odswiez();

private:
    TRekBXML_WejscieWirtualne &m_rekord;
};

class TOPojazdWejsciaWirtualne : public QDialog
{
    Q_OBJECT
public:
    explicit TOPojazdWejsciaWirtualne(QWidget *parent = nullptr, const QString &folder = QString());

    TWejsciaWirtualneLogika Logika;

    QTableWidget *Ekran = nullptr;
    std::array<QLineEdit *, 3> eOpisWe{};
    QListWidget *cbWejscia = nullptr;
    QListWidget *cbMaska = nullptr;
    QToolButton *ImNap = nullptr;
    QToolButton *ImTLo = nullptr;
    QLabel *ImIkona = nullptr;
    QPushButton *bDodaj = nullptr, *bUsun = nullptr, *bZastosuj = nullptr, *bPrzypisz = nullptr,
                *bEksport = nullptr, *bImport = nullptr, *bStarsze = nullptr, *bZamknij = nullptr;

    // Replaceable for tests: the kind dialog (name, kind) and the icon chooser (-1 none).
    std::function<std::optional<std::pair<QString, std::int32_t>>(const QString &, std::int32_t)>
            podajDane;
    std::function<int()> wybierzIkone;
    std::function<bool(const QString &)> potwierdz;
    std::function<void(TOWejsciaWirtualne_StarszeNazwy &)> pokazArchiwum;

    // The vehicle editor's opener: the window for the vehicle, shown modally.
    static void Otworz(QWidget *parent, std::int32_t sn);
    // Sets the SN and shows the vehicle's inputs (the window's showing).
    void Pokaz(std::int32_t sn);
    void WybierzWiersz(int wiersz);
    void DodajClick();
    void EdytujClick();
    void UsunClick();
    void ZastosujClick();
    void PrzypiszInnymClick();
    void EksportujClick();
    void ImportujClick();
    void StarszeClick();
    void KolorClick(bool tlo);
    void IkonaClick();

    // The record shown in the boxes, squares, icon and caption.
    void PokazRekord();
    void OdswiezEkran();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::pair<std::int32_t, std::int32_t> pola() const;
    void zmiana();
    bool m_ustawianie = false;
};
