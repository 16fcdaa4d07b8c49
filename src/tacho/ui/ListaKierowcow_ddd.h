#pragma once
// "Lista Kierowców": the modal picker of the report from card files in which the user finds and
// chooses a driver. The report fills `Names` before every showing; after "Wybierz" (result OK)
// the chosen name and its position in the list box are kept, and the next showing selects that
// position again.
#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QPushButton;

class TOListaKierowcow_ddd : public QDialog
{
    Q_OBJECT
public:
    explicit TOListaKierowcow_ddd(QWidget *parent = nullptr);

    QStringList Names;
    QString SelectedName;
    int SelectedIndex = -1;

    // The list box: the names containing `text` in lower case, all for an empty text.
    void FillList(const QString &text);
    // "Wybierz" and a double click: with a row selected, keeps it and closes with OK.
    void okBtnClick();

    QLineEdit *SearchTbx = nullptr;
    QListWidget *driverLbx = nullptr;
    QPushButton *okBtn = nullptr, *cancelBtn = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

namespace velmo {
void registerDriverPickerShots();
} // namespace velmo
