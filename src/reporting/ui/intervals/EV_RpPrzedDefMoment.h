#pragma once

#include "reporting/intervals/EV_RpPrzedDefMoment.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <cstdint>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// "Definicja momentu": one start or end condition of an interval definition. The editor copies
// the condition into `Warunek`, shows the dialog modally and takes `Warunek` back when `Wynik` is
// 1 ("OK"). The lists and the pickers come through `Uslugi`, which defaults to the program's
// own (the name caches, the main window's signal names, the area picker, the corridors table).
class TOEV_RpPrzedDefMoment : public QDialog
{
    Q_OBJECT
public:
    struct TUslugi
    {
        std::function<QStringList()> nazwyWejsc;
        std::function<QStringList()> nazwyOkresow;
        std::function<QStringList()> nazwyZdarzen;
        std::function<QStringList(int slot)> kategorieObszarow; // slot 1..3
        std::function<QStringList()> kierowcy;
        std::function<QString(std::int32_t id)> nazwaObszaru;
        std::function<QString(std::int32_t id)> nazwaKorytarza;
        // a single area (areas and zones ticked): its id above 0, or nothing
        std::function<std::optional<std::pair<std::int32_t, QString>>()> wybierzObszar;
        // a corridor of the server's (negative ids left out): id 0 and an empty name when none
        std::function<std::pair<std::int32_t, QString>()> wybierzKorytarz;
        // the input descriptions of the vehicles the user picks, from the server
        std::function<void()> odswiezOpisy;
    };
    static TUslugi UslugiProgramu();

    explicit TOEV_RpPrzedDefMoment(QWidget *parent = nullptr, TUslugi uslugi = UslugiProgramu());

    TRekWarunekMomentu Warunek;
    std::uint8_t Wynik = 0;

    // the kind buttons in the order of their kinds (1..24 without 13)
    std::vector<std::pair<std::int32_t, QRadioButton *>> Rodzaje;
    QComboBox *cbObszarInKAT = nullptr, *cbObszarOutKat = nullptr;
    QLabel *lOpis = nullptr, *lTresc = nullptr;
    QComboBox *cbOpis = nullptr;
    QLineEdit *eTresc = nullptr;
    QPushButton *bOdswiezOpisy = nullptr, *bOK = nullptr, *bAnuluj = nullptr;
    QWidget *pTachoKier = nullptr;
    std::array<QCheckBox *, 2 * EV_RpPrzedDefMoment::kPolaKierowcy> Tacho{};

    QRadioButton *Przycisk(std::int32_t rodzaj) const;
    std::int32_t Zaznaczony() const; // 0 when no kind is checked

    // The handlers, also called by the tests.
    void FormShow();
    void UlozPola();
    void eTrescClick();
    void bOdswiezOpisyClick();
    void Button1Click(); // "OK"

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wypelnijKategorie(QComboBox *slot);
    void wybierz(const QString &text);
    EV_RpPrzedDefMoment::TStanyTacho stanyTacho() const;

    TUslugi m_uslugi;
    QButtonGroup *m_przyciski = nullptr;
    bool m_ladowanie = false;
};
