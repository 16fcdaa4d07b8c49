#pragma once

#include "maps/WyborObszarowLogika.h"

#include <QDialog>
#include <QTimer>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace velmo {
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

// The window "Wybór obszarów" over its logic. It is made once and shown again by every caller
// (`OWyborObszarow()`); the settings and results are the logic's. It lives above the maps
// because its list is the shared report grid.
class TOWyborObszarow : public QDialog
{
    Q_OBJECT
public:
    explicit TOWyborObszarow(QWidget *parent = nullptr);
    ~TOWyborObszarow() override;

    TWyborObszarowLogika Logika;

    QComboBox *cbKat1 = nullptr, *cbKat2 = nullptr, *cbKat3 = nullptr;
    QCheckBox *cbObszar = nullptr, *cbStrefa = nullptr;
    velmo::ReportGridView *Ekran = nullptr;
    velmo::grid::TModelFunkcjiKomorek *ModelEkranu = nullptr;
    QLineEdit *eFiltr = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr,
                *Button5 = nullptr, *Button6 = nullptr;
    QMenu *Popup = nullptr;
    QTimer Timer1;

    // Loads and shows the list as a showing does, without the modal loop (the shots, the tests).
    void Przygotuj();
    // The modal showing; `Logika.Wynik` and the other results hold the choice afterwards.
    int Pokaz();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void pokazWiersze();
    void ustawKategorie();
    void czytajFiltry();
    void dopasujDoOknaGlownego();
    void ustawKolumny();

    bool m_pokazywanie = false;
};

// The program's one picker, made at the first use and kept until the end.
TOWyborObszarow *OWyborObszarow();

// The shots of "Wybór obszarów" in multiple choice and in single pick with the special choices.
void registerAreaPickerShots();
