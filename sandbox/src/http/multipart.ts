import busboy from "busboy";
import { Readable } from "node:stream";
import { badRequest } from "./errors.js";

export interface UploadedFile {
  field: string;
  fileName: string;
  mimeType: string;
  data: Buffer;
}

export interface MultipartForm {
  fields: Map<string, string>;
  files: UploadedFile[];
  // Every part's name in arrival order, files included.
  names: string[];
}

/** A part's file name as typed: browsers send a quote, CR and LF in it as %22, %0D and %0A. */
export function sentFileName(raw: string): string {
  return raw.replace(/%22|%0D|%0A/gi, (escape) => ({ "%22": '"', "%0D": "\r", "%0A": "\n" })[escape.toUpperCase()] ?? escape);
}

export async function parseMultipart(raw: Buffer, contentType: string | undefined): Promise<MultipartForm> {
  if (!contentType?.toLowerCase().startsWith("multipart/form-data")) {
    throw badRequest("Expected a multipart/form-data body");
  }
  let parser: busboy.Busboy;
  try {
    // File names are sent as UTF-8 by browsers and curl alike; busboy would read them as Latin-1.
    // The name is kept whole: busboy would cut it at a backslash, which is a character of a file
    // name on the desktop, not a folder separator; the stored name drops folders itself.
    parser = busboy({ headers: { "content-type": contentType }, defParamCharset: "utf8", preservePath: true, limits: { fields: 50, files: 5, parts: 60 } });
  } catch {
    throw badRequest("Malformed multipart body");
  }
  const form: MultipartForm = { fields: new Map(), files: [], names: [] };
  await new Promise<void>((resolve, reject) => {
    parser.on("field", (name, value) => {
      form.names.push(name);
      form.fields.set(name, value);
    });
    parser.on("file", (name, stream, info) => {
      form.names.push(name);
      const chunks: Buffer[] = [];
      stream.on("data", (chunk: Buffer) => chunks.push(chunk));
      stream.on("end", () =>
        form.files.push({ field: name, fileName: sentFileName(info.filename ?? ""), mimeType: info.mimeType, data: Buffer.concat(chunks) }),
      );
    });
    parser.on("partsLimit", () => reject(badRequest("Too many parts in multipart body")));
    parser.on("error", () => reject(badRequest("Malformed multipart body")));
    parser.on("close", () => resolve());
    Readable.from([raw]).pipe(parser);
  });
  return form;
}
