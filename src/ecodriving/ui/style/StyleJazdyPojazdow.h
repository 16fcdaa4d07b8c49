#pragma once

#include "ecodriving/style/SzablonyStyliPojazdow.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>

class QCheckBox;
class QPushButton;
class QTableView;
class TStyleJazdyPojazdowModel;
namespace velmo {
class ReportHeaderView;
}

// "Style jazdy pojazdów": every vehicle of the login with its city template, road template and
// boundary speed; the buttons create, edit, delete and copy the assignments and exchange the
// templates table with the server. What each button does to the table is the logic's
// (TOStyleJazdySzablonyPojazdyLogika); the window shows its rows and asks the user.
class TOStyleJazdySzablonyPojazdy : public QDialog
{
    Q_OBJECT
public:
    // The window's own table, loaded from the given folder (the table folder when empty) when it
    // is first shown.
    explicit TOStyleJazdySzablonyPojazdy(QWidget *parent = nullptr,
                                         const QString &folder = QString());
    // The opener's table (not owned), used as it is.
    TOStyleJazdySzablonyPojazdy(TOBXML_SzablonySJ &tabela, QWidget *parent = nullptr);
    ~TOStyleJazdySzablonyPojazdy() override;

    TOStyleJazdySzablonyPojazdyLogika &Logika() { return *m_logika; }

    // The vehicle whose row is selected when the window is shown (-1 none).
    void UstawPojazd(std::int32_t idPojazdu);

    QTableView *Ekran = nullptr;
    QPushButton *bNowyMiejski = nullptr, *bNowyDrogowy = nullptr;
    QPushButton *bUsunMiejski = nullptr, *bUsunDrogowy = nullptr;
    QPushButton *bEdytujMiejski = nullptr, *bEdytujDrogowy = nullptr;
    QPushButton *bEdytujPredkosc = nullptr, *bPrzypiszInnym = nullptr;
    QPushButton *bEksportuj = nullptr, *bImportuj = nullptr, *bUstawLokalne = nullptr;
    QCheckBox *cbAktualizujCalosc = nullptr;
    QPushButton *bZastosuj = nullptr, *bZamknij = nullptr;

    // The grid's current row as a row of the logic (-1 none).
    int WybranyWiersz() const;
    void UstawWybranyWiersz(int wiersz);

    // The buttons and the grid's double-click, as the controls call them.
    void bNowyMiejskiClick();
    void bNowyDrogowyClick();
    void bUsunMiejskiClick();
    void bUsunDrogowyClick();
    void bEdytujMiejskiClick();
    void bEdytujDrogowyClick();
    void bEdytujPredkoscClick();
    void bPrzypiszInnymClick();
    void bEksportujClick();
    void bImportujClick();
    void bUstawLokalneClick();
    void bZastosujClick();
    void bZamknijClick();
    void EkranDblClick(int wiersz, int kolumna); // wiersz -1: the header row

protected:
    void showEvent(QShowEvent *event) override;

private:
    void utworzKontrolki();
    void ustawUslugi();
    void odswiez();         // rows, selection and the export button's boldness
    void poZmianie();       // after a button that changes or exchanges the table
    void zCzekaniem(const std::function<void()> &praca); // with the hourglass cursor
    void pokazWybrany(std::int32_t idPojazdu);             // the vehicle's row made current

    std::unique_ptr<TOStyleJazdySzablonyPojazdyLogika> m_logika;
    TStyleJazdyPojazdowModel *m_model = nullptr;
    velmo::ReportHeaderView *m_naglowek = nullptr;
    std::int32_t m_pojazd = -1;
    bool m_pokazane = false;
};

// Opens "Style jazdy pojazdów" modally, placed on the vehicle (-1 none), and frees it afterwards.
// True when the templates file was written with changes while the window was open (the caller
// then loads its own copy of the table again).
bool PokazSzablonyStyli(QWidget *parent, std::int32_t idPojazdu);

// Tests replace the opening (nullptr puts the window back).
using OtwarcieSzablonowStyli = std::function<bool(QWidget *parent, std::int32_t idPojazdu)>;
void UstawOtwarcieSzablonowStyli(OtwarcieSzablonowStyli otwarcie);

namespace velmo {
void registerStyleTemplatesShots();
}
