export { API_BASE_URL } from "./apiBase";
export { apiFetch, type ApiInit } from "./apiFetch";
export { ApiError, errorMessageFromBody } from "./apiError";
export { MAX_ANSWER_BYTES, MIB, REQUEST_TIMEOUT_MS, uploadTimeoutMs } from "./requestBounds";
export { RequestFailure, type RequestFailureKind } from "./requestFailure";
export { listsMayDiffer, readAgainAfter } from "./readAgain";
export { runWrite, type WriteResult } from "./runWrite";
export { mayBeStored, WRITE_DONE, writeEndOf, writeEndText, writeFailureText, type WriteEnd } from "./writeEnd";
export { useWrite, type Write, type WriteStatus } from "./useWrite";
