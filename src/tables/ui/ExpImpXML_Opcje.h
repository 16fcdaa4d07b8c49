#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;

// The import options "Opcje eksportu danych na serwer": whether an import takes records changed
// on the server and whether it overwrites records changed here (ExpImpXML.cfg). Editors of
// synchronised tables open it modally from their "Opcje" button.
class TOExpImpXML_Opcje : public QDialog
{
    Q_OBJECT
public:
    explicit TOExpImpXML_Opcje(QWidget *parent = nullptr);

    QRadioButton *rbAutoImport_ModSer = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QRadioButton *rbAutoImport_ModLocal = nullptr;
    QRadioButton *RadioButton4 = nullptr;
    QPushButton *Button1 = nullptr; // "OK"
    QPushButton *Button2 = nullptr; // "Anuluj"

    void FormCreate();
    void Button1Click();
    void Button2Click();
};
