export { API_BASE_URL } from "./apiBase";
export { apiFetch } from "./apiFetch";
export { ApiError, errorMessageFromBody } from "./apiError";
