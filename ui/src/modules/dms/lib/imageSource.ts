/** A picture given by the server or a document is shown only when it is inline data. */
export function imageSource(src: string | null | undefined): string | undefined {
  return typeof src === "string" && src.startsWith("data:image/") ? src : undefined;
}
