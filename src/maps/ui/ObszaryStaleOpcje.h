#pragma once

#include "maps/ObszaryStaleOpcje.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// "Parametry obszarów stałych": which fixed places the map windows show. Created once at start-up;
// the map windows' options show it and, when it was confirmed, hand its list to their modules.
class TOObszaryStaleOpcje : public QDialog
{
    Q_OBJECT
public:
    explicit TOObszaryStaleOpcje(QWidget *parent = nullptr); // FormCreate
    ~TOObszaryStaleOpcje() override;

    QLabel *Label1 = nullptr;
    QListWidget *Ekran = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
    TObszaryStaleOpcjeDane Dane;

    void FormShow();
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;
};
