#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

// "Parametry" of the machine-operation report: the input lines, the width and the approximation
// switches. The report creates it once and shows it modally; nothing reads or stores its values,
// "Zamknij" only closes it.
class TOQarn_RaportOgParametry : public QDialog
{
    Q_OBJECT
public:
    explicit TOQarn_RaportOgParametry(QWidget *parent = nullptr);

    std::array<QCheckBox *, 7> cbLiniaIn{}; // "Linia 1" .. "Linia 7"
    QLineEdit *eSzerokosc = nullptr;
    QCheckBox *cxWylaczSprawLiniIn = nullptr;
    std::array<QCheckBox *, 8> cbPrzyblizenie{};
    QPushButton *bZamknij = nullptr;
};
