#include "application_setup.h"
#include "form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ptquery::setUpApplication();
    ptquery::Form1 window;
    window.show();
    return QApplication::exec();
}
