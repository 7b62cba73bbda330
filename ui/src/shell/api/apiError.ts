/** A non-2xx answer of the ERP server; `message` is the server's own text. */
export class ApiError extends Error {
  /** The server's own text, or null when it gave none and `message` is "HTTP <status>". */
  readonly serverMessage: string | null;

  constructor(
    message: string,
    readonly status: number,
  ) {
    super(message);
    this.name = "ApiError";
    this.serverMessage = message === statusMessage(status) ? null : message;
  }
}

const statusMessage = (status: number) => `HTTP ${status}`;

/** The message of a failed answer: the JSON body's text `error`, else the body, else "HTTP <status>". */
export function errorMessageFromBody(body: string, status: number): string {
  let message = body;
  try {
    const parsed: unknown = JSON.parse(body);
    if (typeof parsed === "object" && parsed !== null && !Array.isArray(parsed)) {
      const error = (parsed as { error?: unknown }).error;
      if (typeof error === "string") message = error;
    }
  } catch {
    // not JSON: the body text is the message
  }
  return message === "" ? statusMessage(status) : message;
}
