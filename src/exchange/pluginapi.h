/* The contract between the program and its conversion plug-ins. A plug-in is a shared library
 * (file extension "zuc") in one of the program's plug-in folders that exports, with C linkage:
 *
 *   void ZPluginInfo(unsigned char* info);         fills the zero-filled information block
 *   unsigned char Converter(unsigned char* params); converts a file; non-zero for success
 *
 * Both blocks are fixed byte layouts. Texts are length-prefixed: one length byte, the characters
 * (Windows-1250 for texts, the file system's bytes for file names), zero bytes to the field's end.
 * A plug-in may be written in C; this header is valid C and C++. */
#ifndef ZUNDA_ENGINE_PLUGINAPI_H
#define ZUNDA_ENGINE_PLUGINAPI_H

/* Information block, 138 bytes. */
#define ZUNDA_PLUGIN_INFO_SIZE 138
#define ZUNDA_PLUGIN_INFO_NAME 0 /* 64 bytes: the plug-in's name, at most 63 characters */
#define ZUNDA_PLUGIN_INFO_NAME_SIZE 64
#define ZUNDA_PLUGIN_INFO_VERSION 64 /* 32 bytes: its version text */
#define ZUNDA_PLUGIN_INFO_VERSION_SIZE 32
#define ZUNDA_PLUGIN_INFO_INTERFACE 96 /* 1 byte: the version of this contract it was written for */
#define ZUNDA_PLUGIN_INFO_EXCHANGE 97  /* 41 bytes: the exchange type it converts, at most 40 characters */
#define ZUNDA_PLUGIN_INFO_EXCHANGE_SIZE 41
#define ZUNDA_PLUGIN_INTERFACE_VERSION 1

/* Conversion parameter block, 690 bytes. */
#define ZUNDA_PLUGIN_PARAMS_SIZE 690
#define ZUNDA_PLUGIN_PARAMS_INPUT 0    /* 256 bytes: the file to convert, at most 255 bytes */
#define ZUNDA_PLUGIN_PARAMS_OUTPUT 256 /* 256 bytes: the file to write, at most 255 bytes */
#define ZUNDA_PLUGIN_PARAMS_FILE_SIZE 256
#define ZUNDA_PLUGIN_PARAMS_EXCHANGE 512 /* 41 bytes: the installed exchange type */
#define ZUNDA_PLUGIN_PARAMS_EXCHANGE_SIZE 41
#define ZUNDA_PLUGIN_PARAMS_MESSAGE 553 /* 137 bytes: a message the converter may leave on failure */
#define ZUNDA_PLUGIN_PARAMS_MESSAGE_SIZE 137

#ifdef __cplusplus
#define ZUNDA_PLUGIN_EXTERN extern "C"
#else
#define ZUNDA_PLUGIN_EXTERN
#endif
#define ZUNDA_PLUGIN_EXPORT ZUNDA_PLUGIN_EXTERN __attribute__((visibility("default")))

typedef void (*ZundaPluginInfoFunc)(unsigned char* info);
typedef unsigned char (*ZundaConverterFunc)(unsigned char* params);

#endif
