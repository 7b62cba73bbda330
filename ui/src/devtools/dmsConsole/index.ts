export { DevDmsConsole } from "./DevDmsConsole";
