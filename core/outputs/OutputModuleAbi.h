#ifndef SELVIO_OUTPUT_MODULE_ABI_H
#define SELVIO_OUTPUT_MODULE_ABI_H
/* The plain-C entry of the Qt output module (selvio-qt-outputs.so), which draws the chart
 * picture and prints to PDF for selvio-cli, so that the command line itself loads no Qt. Only
 * bytes and lengths cross it: the request is encoded by core/outputs/OutputRequest.h, and a
 * failure comes back as an encoded Error through a callback, so no memory changes hands.
 *
 * The caller reads the module's version first and calls the entry only when it equals
 * SELVIO_OUTPUT_MODULE_VERSION; any change of the request or error encoding, of the kinds or
 * of the entry's signature raises the version and renames the entry. */

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#define SELVIO_OUTPUT_MODULE_VERSION 1u
#define SELVIO_OUTPUT_MODULE_FILE "selvio-qt-outputs.so"
#define SELVIO_OUTPUT_MODULE_VERSION_SYMBOL "selvio_output_module_version"
#define SELVIO_OUTPUT_MODULE_WRITE_SYMBOL "selvio_output_module_write_v1"

/* What a request asks for. */
enum selvio_output_kind {
    selvio_output_chart_picture = 1, /* the chart picture, JPEG or PNG by the path's ending */
    selvio_output_text_pdf = 2,      /* a print text (Windows-1252) printed to PDF */
    selvio_output_document_pdf = 3   /* a document printed to PDF */
};

/* Receives the encoded Error of a failed request, once, during the call. */
typedef void (*selvio_output_failure_sink)(void* context, const unsigned char* error, size_t length);

/* The version of this entry the module offers. */
typedef unsigned (*selvio_output_module_version_function)(void);

/* Writes the output the request describes: 0 when written, otherwise non-zero after the
 * failure went to `sink`. */
typedef int (*selvio_output_module_write_function)(int kind, const unsigned char* request, size_t length,
                                                   selvio_output_failure_sink sink, void* context);

#ifdef __cplusplus
}
#endif

#endif
