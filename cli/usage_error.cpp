#include "usage_error.h"

#include <ptquery/echo.h>
#include <ptquery/number_argument.h>

namespace ptquery::cli {
namespace {

using answers::classifyNumberArgument;
using answers::NumberArgument;
using answers::readNumberArgument;

// The arguments left over, each as typed; an empty one said as such, for it
// would show as nothing.
std::string leftOver(const std::vector<std::string> &extras, const Arguments &arguments)
{
    std::string text;
    for (const std::string &extra : extras) {
        const std::string typed = arguments.typed(extra);
        text +=
            (text.empty() ? "" : " ") + (typed.empty() ? std::string("（空参数）") : echoed(typed));
    }
    return text;
}

std::string subcommandList(const CLI::App &app, std::string_view last)
{
    std::vector<std::string> names;
    for (const CLI::App *command : app.get_subcommands({}))
        names.push_back(command->get_name());
    return joined(names, last);
}

} // namespace

std::string numberMistake(const std::string &what, const std::string &text)
{
    if (text.empty())
        return what + "不能为空";
    switch (classifyNumberArgument(text)) {
    case NumberArgument::Number:
        return {};
    case NumberArgument::OutOfRange:
        return what + "“" + echoed(text) + "”超出可表示的范围";
    case NumberArgument::NotANumber:
        break;
    }
    return what + "“" + echoed(text) + "”不是数字";
}

std::string numberMistakeWithin(const std::string &what, const std::string &text, double low,
                                double high, const std::string &range)
{
    if (std::string mistake = numberMistake(what, text); !mistake.empty())
        return mistake;
    const double number = *readNumberArgument(text);
    if (!(number >= low && number <= high))
        return what + "“" + echoed(text) + "”" + range;
    return {};
}

double numberArgument(const std::string &what, const std::string &text)
{
    if (const std::string mistake = numberMistake(what, text); !mistake.empty())
        throw UsageError{mistake};
    return *readNumberArgument(text);
}

// CLI11's own mistakes, by their kind, in Chinese with the argument they name.
std::string explain(const CLI::ParseError &error, const CLI::App &app, const Arguments &arguments,
                    const std::vector<CLI::Option *> &options)
{
    if (dynamic_cast<const CLI::ExcludesError *>(&error))
        return "--atmosphere 与 --altitude 只能给出一个";
    if (dynamic_cast<const CLI::ArgumentMismatch *>(&error)) {
        for (const CLI::Option *option : options)
            if (option->count() > 1)
                return "选项 " + option->get_name() + " 只能给出一次";
        // An option's value is taken whatever it is; only the last argument
        // can lack one.
        const std::string last = arguments.typed().empty() ? "" : arguments.typed().back();
        for (const CLI::Option *option : options)
            if (option->check_name(last.substr(0, last.find('='))))
                return "选项 " + option->get_name() + " 缺少值";
        return "选项缺少值";
    }
    if (dynamic_cast<const CLI::ExtrasError *>(&error))
        return "多余或未知的参数：" + leftOver(app.remaining(true), arguments);
    if (dynamic_cast<const CLI::RequiredError *>(&error)) {
        for (const CLI::App *command : app.get_subcommands())
            for (const CLI::Option *option : command->get_options())
                if (option->get_required() && option->count() == 0)
                    return "缺少参数：" + option->get_name();
        const std::vector<std::string> rest = app.remaining();
        if (!rest.empty())
            return "未知的子命令“" + echoed(arguments.typed(rest.front())) + "”：可选 " +
                   subcommandList(app, "、");
        return "缺少子命令：" + subcommandList(app, " 或 ");
    }
    return "命令行有误：" + echoed(arguments.typedIn(error.what()));
}

} // namespace ptquery::cli
