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

export async function parseMultipart(raw: Buffer, contentType: string | undefined): Promise<MultipartForm> {
  if (!contentType?.toLowerCase().startsWith("multipart/form-data")) {
    throw badRequest("Expected a multipart/form-data body");
  }
  let parser: busboy.Busboy;
  try {
    // File names are sent as UTF-8 by browsers and curl alike; busboy would read them as Latin-1.
    parser = busboy({ headers: { "content-type": contentType }, defParamCharset: "utf8", limits: { fields: 50, files: 5, parts: 60 } });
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
        form.files.push({ field: name, fileName: info.filename ?? "", mimeType: info.mimeType, data: Buffer.concat(chunks) }),
      );
    });
    parser.on("partsLimit", () => reject(badRequest("Too many parts in multipart body")));
    parser.on("error", () => reject(badRequest("Malformed multipart body")));
    parser.on("close", () => resolve());
    Readable.from([raw]).pipe(parser);
  });
  return form;
}
