// What the console keeps in local storage: the server root and the chosen company. The token is
// never stored; it lives in the page's memory only.
const BASE_KEY = "dms_base";
const COMPANY_KEY = "dms_company";

const read = (key: string) => {
  try {
    return localStorage.getItem(key);
  } catch {
    return null;
  }
};
const write = (key: string, value: string | null) => {
  try {
    if (value === null) localStorage.removeItem(key);
    else localStorage.setItem(key, value);
  } catch {
    // storage refused: the value only lasts while the page is open
  }
};

export const storedBase = () => read(BASE_KEY);
export const storeBase = (value: string) => write(BASE_KEY, value);
export const storeCompany = (id: string | null) => write(COMPANY_KEY, id);
