#include "Application.h"
#include "MainU.h"

int main(int argc, char* argv[])
{
    using namespace holidays;
    TApplication application(argc, argv);
    Application->Initialize();
    Application->SetMainFormOnTaskBar(true);
    Application->CreateForm(MainForm);
    return Application->Run();
}
