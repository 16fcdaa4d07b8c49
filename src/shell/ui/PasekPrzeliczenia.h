#pragma once

#include "shell/PasekPrzeliczenia.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace velmo {
class GradientPanel;
}

// The bar of the recalculation panel: its filled part in teal, yellow and red by thirds of the
// bar, no text.
class TPasekTrzyKolory : public QWidget
{
    Q_OBJECT
public:
    explicit TPasekTrzyKolory(QWidget *parent = nullptr);
    void ustaw(int minimum, int maksimum, int pozycja);
    int minimum() const { return m_min; }
    int maksimum() const { return m_max; }
    int pozycja() const { return m_poz; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_min = 0, m_max = 0, m_poz = 0;
};

// The panel "Trwa przeliczanie danych na serwerze" that a report window places on itself while
// the server recalculates its vehicles' events (386 x 41, hidden when created, the owner its
// parent): a gradient, the label, the three-colour bar and "Anuluj". What it does lives in
// TPrzeliczenieNaSerwerze (Logika); the owner sets the reader and the hooks there.
class TOPasekPrzeliczenia : public QWidget, public WidokPaskaPrzeliczenia
{
    Q_OBJECT
public:
    explicit TOPasekPrzeliczenia(QWidget *owner);
    ~TOPasekPrzeliczenia() override;

    TPrzeliczenieNaSerwerze &Logika() { return *m_logika; }
    void Start(const QList<std::int32_t> &pojazdy, std::uint8_t tryb, TDateTime do_, TDateTime od)
    {
        m_logika->Start(pojazdy, tryb, do_, od);
    }
    void Anuluj() { m_logika->Anuluj(); }

    QLabel *Etykieta() const { return m_etykieta; }
    TPasekTrzyKolory *Pasek() const { return m_pasek; }
    QPushButton *PrzyciskAnuluj() const { return m_anuluj; }

    void pokazNaSrodku() override;
    void ukryj() override { hide(); }
    void ustawPasek(int minimum, int maksimum, int pozycja) override;

private:
    TPrzeliczenieNaSerwerze *m_logika = nullptr;
    velmo::GradientPanel *m_tlo = nullptr;
    QLabel *m_etykieta = nullptr;
    TPasekTrzyKolory *m_pasek = nullptr;
    QPushButton *m_anuluj = nullptr;
};
