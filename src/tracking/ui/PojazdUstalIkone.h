#pragma once

#include "tracking/PojazdUstalIkone.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QSlider;

// "Ustal symbol pojazdu": the symbol, its shade colour and its own colour. The caller sets the
// two words in Logika, shows it modally and reads them back when Logika.Zaakceptowane is set.
class TOPojazdUstalIkone : public QDialog
{
    Q_OBJECT
public:
    explicit TOPojazdUstalIkone(QWidget *parent = nullptr);

    TPojazdUstalIkoneLogika Logika;
    void FormShow();
    void Przerysuj(); // the preview from the track bars

protected:
    void showEvent(QShowEvent *e) override;

private:
    void ustawSuwaki();

    QLabel *Im1, *kTlo, *kSymbol;
    QListWidget *Ekran;
    QSlider *tR, *tG, *tB, *sR, *sG, *sB;
    bool m_ustawianie = false;
};
