// The ERP server's REST root, fixed by the build; ends with "/api/v1" and has no trailing "/".
const DEFAULT_API_BASE_URL = "http://127.0.0.1:8787/api/v1";

export const API_BASE_URL: string = (import.meta.env.VITE_API_BASE_URL || DEFAULT_API_BASE_URL).replace(/\/+$/, "");
