#pragma once

#include "fleet/DefOkresZaawDBLogika.h"
#include "reporting/ui/vehicleoperation/DefOkresZaaw.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace velmo {
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

// The week grid of the account's periods: the workstation grid's painting, in cells of 26 x 14
// pixels with the day and hour headings on their gradients; a release tells the window.
class TSiatkaOkresowDB : public TSiatkaGodzinOkresow
{
    Q_OBJECT
public:
    static constexpr int kSzerokoscDB = 26, kWysokoscDB = 14;
    TSiatkaOkresowDB(TDefOkresZaawLogika &logika, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    static QPoint KomorkaDB(QPoint p);
    static QPoint SrodekKomorkiDB(int kolumna, int wiersz);
    std::function<void()> PoMalowaniu;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TDefOkresZaawLogika &m_siatka;
};

// "Lista przypisań okresów pojazdom": every vehicle of the base with its period; a double click
// picks another period or clears it. "OK" keeps the rows, "Anuluj" drops them.
class TODefOkresZaawListaPrzypisan : public QDialog
{
    Q_OBJECT
public:
    TODefOkresZaawListaPrzypisan(TListaPrzypisanOkresow lista, QWidget *parent = nullptr);

    TListaPrzypisanOkresow Lista;
    velmo::ReportGridView *Ekran = nullptr;
    velmo::grid::TModelFunkcjiKomorek *Model = nullptr;
    QPushButton *bOK = nullptr, *bAnuluj = nullptr;

    // The pick-one list of period names: the chosen line, -1 for OK without a line, nothing
    // when cancelled. Tests answer it.
    std::function<std::optional<int>(const QStringList &nazwy)> WybierzOkres;

    void EkranDblClick(int wiersz);

private:
    std::optional<int> wybierz(const QStringList &nazwy);
};

// "Okresy zaawansowane": the account's advanced periods, painted onto the week, assigned to
// vehicles and kept on the fleet server. Created anew for each opening and shown modally. The
// dialogs it asks go through hooks that tests answer.
class TODefOkresZaawDB : public QDialog
{
    Q_OBJECT
public:
    explicit TODefOkresZaawDB(QWidget *parent = nullptr, const QString &folder = QString());

    TDefOkresZaawDBLogika Logika;

    QLabel *lNazwa = nullptr, *lOkresy = nullptr;
    QLineEdit *eNazwa = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QListWidget *eOkresy = nullptr;
    TSiatkaOkresowDB *dgT1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button5 = nullptr; // Dodaj, Usuń, Czyść
    QPushButton *Button6 = nullptr, *Button4 = nullptr, *Button7 = nullptr; // Nowy, Zmień, Usuń
    QPushButton *bZast = nullptr;
    QPushButton *Button8 = nullptr, *Button9 = nullptr, *Button10 = nullptr;
    QPushButton *Button11 = nullptr, *Button12 = nullptr, *Button3 = nullptr;

    // The hooks: the period picker (an id, 0 for none), the text prompt, the item parameters,
    // the vehicle picker (nothing when cancelled) and the assignment list (true for "OK").
    std::function<std::int32_t(const std::vector<std::pair<std::int32_t, QString>> &)> WybierzOkres;
    std::function<std::optional<QString>(const QString &caption, const QString &text)> PodajTekst;
    std::function<bool(QString &nazwa, velmo::TColor &tlo, velmo::TColor &tekst)> PytajParametry;
    std::function<std::optional<std::vector<std::int32_t>>(const std::vector<std::int32_t> &)>
            WybierzPojazdy;
    std::function<bool(TListaPrzypisanOkresow &)> PokazListePrzypisan;

    void FormShow();
    void SpeedButton1Click();
    void Button6Click();
    void Button4Click();
    void Button7Click();
    void bZastClick();
    void Button1Click();
    void Button2Click();
    void Button5Click();
    void eOkresyDblClick();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void Button11Click();
    void Button12Click();
    void Button3Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pokaz(); // the controls from the logic
    int biezacaPozycja() const;
    std::optional<QString> tekst(const QString &caption, const QString &text);
    bool parametry(QString &nazwa, velmo::TColor &tlo, velmo::TColor &tekst);
    std::optional<std::vector<std::int32_t>> pojazdy(const std::vector<std::int32_t> &wybrane);
};

namespace velmo {
// The factory of "Edycja.OkresyZaawansowane" (a new window at each opening).
void registerAdvancedPeriodsDBWindow();
} // namespace velmo
