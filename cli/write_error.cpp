#include "write_error.h"

#include <cerrno>
#include <cstring>

namespace ptquery::cli {

std::string writeErrorReason(int error)
{
    switch (error) {
    case ENOSPC:
        return "磁盘已满";
#ifdef EDQUOT
    case EDQUOT:
        return "超出磁盘配额";
#endif
    case EFBIG:
        return "文件过大";
    case EBADF:
        return "标准输出已关闭";
    case EIO:
        return "输入输出错误";
    case EACCES:
    case EPERM:
        return "没有写入权限";
    case EROFS:
        return "文件系统为只读";
    default:
        return std::string("写入失败（") + std::strerror(error) + "）";
    }
}

} // namespace ptquery::cli
