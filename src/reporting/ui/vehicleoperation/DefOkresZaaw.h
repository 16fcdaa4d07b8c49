#pragma once

#include "reporting/vehicleoperation/DefOkresZaawLogika.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

// The week's hour grid: the hours down the left, the days across the top, one cell per hour,
// drawn from the logic; presses, drags and releases go to the logic's painting.
class TSiatkaGodzinOkresow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSzerokosc = 20, kWysokosc = 14;
    TSiatkaGodzinOkresow(TDefOkresZaawLogika &logika, QWidget *parent = nullptr);
    // the period list's current row, which a press paints with
    std::function<int()> BiezacyWiersz;
    QSize sizeHint() const override;
    // The column and row under a point, (-1, -1) outside the grid.
    static QPoint Komorka(QPoint p);
    static QPoint SrodekKomorki(int kolumna, int wiersz);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TDefOkresZaawLogika &m_logika;
};

// "Definicja okresów zaawansowanych": named, coloured periods of the week painted onto the hour
// grid. Pre-created and kept; the reports show it modally, then read its logic. The parameters
// dialog and the display chooser are asked through hooks that tests answer.
class TODefOkresZaaw : public QDialog
{
    Q_OBJECT
public:
    explicit TODefOkresZaaw(QWidget *parent = nullptr);
    ~TODefOkresZaaw() override;

    TDefOkresZaawLogika Logika;

    QLabel *lOkresy = nullptr;
    QListWidget *eOkresy = nullptr;
    TSiatkaGodzinOkresow *dgT1 = nullptr;
    QPushButton *Button1 = nullptr; // "Dodaj"
    QPushButton *Button2 = nullptr; // "Usuń"
    QPushButton *Button5 = nullptr; // "Czyść"
    QPushButton *Button3 = nullptr; // "OK"
    QPushButton *Button4 = nullptr; // "Anuluj"

    // The period parameters: name and colours in and out; false when cancelled.
    std::function<bool(QString &nazwa, velmo::TColor &kolor, velmo::TColor &kolorTekstu)>
            PytajParametry;
    // The display chooser: the names with their ticks; the ticked names after "OK", nothing
    // after a cancel.
    std::function<std::optional<QStringList>(const QStringList &nazwy,
                                             const QStringList &zaznaczone)>
            PytajWyswietlane;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void eOkresyDblClick();
    void WybierzWyswietlane();
    int BiezacyOkres() const;

    void reject() override; // the close box discards like "Anuluj"

private:
    void UstawTeksty();
    void pokazListe();
    bool parametry(QString &nazwa, velmo::TColor &kolor, velmo::TColor &kolorTekstu);

    QString m_podpisParametrow, m_etykieta1, m_etykieta2, m_podpisWyboru;
};

extern TODefOkresZaaw *ODefOkresZaaw;

namespace velmo {
void registerAdvancedPeriodsShots();
}
