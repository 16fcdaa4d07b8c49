#pragma once

#include "core/TColor.h"

#include <QDialog>

using velmo::TColor;
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class TOWyborZListy;

// "Wyróżnienie aktywacji wejść": one highlight rule of the map options, a combination of input
// names ("name1 + name2 + ...") and a colour.
class TOMXGlowneMapa_DodajWyrAktWe : public QDialog
{
    Q_OBJECT
public:
    explicit TOMXGlowneMapa_DodajWyrAktWe(QWidget *parent = nullptr); // FormCreate
    ~TOMXGlowneMapa_DodajWyrAktWe() override;                         // FormDestroy

    TColor Kolor = velmo::kolorRGB(255, 0, 0);
    int Wynik = 0; // 1 after "OK"
    // The input names offered by "Dodaj" (every vehicle's, sorted, each once).
    QStringList NazwyWejsc;

    // The list picker over the names: the chosen one, none when cancelled (tests install their
    // own); the colour dialog likewise.
    std::function<std::optional<QString>(const QStringList &)> WybierzWejscie;
    std::function<std::optional<TColor>(TColor)> WybierzKolor;

    void FormShow();
    void Button1Click(); // "Dodaj"
    void Image1Click();  // the colour sample
    void Button2Click(); // "OK"
    void Button3Click(); // "Anuluj"
    void MalujProbke();

    QLineEdit *Edit1 = nullptr;
    QLabel *Image1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    std::unique_ptr<TOWyborZListy> m_lista;
};
